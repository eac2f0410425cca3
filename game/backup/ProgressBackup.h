#pragma once
// A player's progress as a short text he can keep and type back in on another device: the
// coins, every level's bottle record, the skins and the once-per-device tutorial flags.
//
// The code is "LW1-" followed by the progress in base-32 (letters and digits that cannot be
// mistaken for each other, in groups of five for reading aloud) and ends with an 8-digit
// checksum. Reading a code checks the version, the letters, the checksum and every value before
// anything is changed; a refused code names what is wrong.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/storage/StoredValue.h"

namespace lurch::engine::storage {
class KeyValueStore;
}

namespace lurch::game::backup {

struct ProgressEntry {
    std::string key;
    engine::storage::StoredValue value;
    bool operator==(const ProgressEntry&) const = default;
};

struct ReadBackup {
    std::vector<ProgressEntry> entries; // in key order
    std::string error;                  // empty when the code was accepted
    bool Ok() const { return error.empty(); }
};

class ProgressBackup {
public:
    static constexpr std::string_view PREFIX = "LW1-";
    // Bounds of what a code may set: more would not be progress this game can have earned.
    static constexpr std::int64_t MAX_COINS = 1'000'000'000;
    static constexpr std::size_t MAX_TEXT = 2000;
    static constexpr std::size_t MAX_CODE = 8000;

    // Whether a save key is part of the progress that a code carries.
    static bool IsProgressKey(std::string_view key);
    // The progress entries of a store, in key order.
    static std::vector<ProgressEntry> Collect(const engine::storage::KeyValueStore& store);

    static std::string Write(const std::vector<ProgressEntry>& entries);
    // Spaces, dashes between groups and lower case are forgiven; anything else is refused.
    static ReadBackup Read(std::string_view code);

    // Makes the store's progress exactly the code's: progress keys the code lacks are removed,
    // other keys are left alone. Flushing is the caller's.
    static void Apply(engine::storage::KeyValueStore& store, const std::vector<ProgressEntry>& entries);

    // "120 coins, 7 bottles over 3 levels": what a player checks before he restores a code.
    static std::string Summary(const std::vector<ProgressEntry>& entries);
};

} // namespace lurch::game::backup
