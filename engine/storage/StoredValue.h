#pragma once
// One saved entry. Ints and strings share the key space, so each entry carries its kind and a
// read as the other kind can fall back to the caller's default.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>

namespace lurch::engine::storage {

// The numbers are written to the file: never renumber.
enum class ValueKind : int { Int = 1, String = 2 };

struct StoredValue {
    ValueKind kind = ValueKind::Int;
    std::int64_t integer = 0;
    std::string text;

    bool operator==(const StoredValue&) const = default;
};

using StoredValues = std::map<std::string, StoredValue, std::less<>>;
// A key mapped to nullopt is a pending deletion.
using PendingChanges = std::map<std::string, std::optional<StoredValue>, std::less<>>;

} // namespace lurch::engine::storage
