#pragma once
// The five text tables read into plain lists, without touching the store: the store's setters
// use them, and so does the check of a remote answer before the game takes it (on the fetch
// thread). Nothing here logs or keeps state.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/tuning/Barrier.h"
#include "game/tuning/Level.h"
#include "game/tuning/LevelDifficulty.h"
#include "game/tuning/SwerveRestore.h"

namespace lurch::game::tuning {

class TuningTables {
public:
    // Lines about fields that read as their fallback (an unreadable number in levels3 or
    // barriers_14 reads as 1), one per field, naming the table, the entry and the piece.
    using Fallbacks = std::vector<std::string>;

    // Each appends the records of `text` to `out` and returns why it stopped ("Cannot parse
    // levels: entry 2 ..."), or nothing when every entry was read. Records before the failing
    // entry stay in `out`.
    static std::optional<std::string> ReadLevels(std::string_view text, std::vector<Level>& out);
    static std::optional<std::string> ReadLevelDifficulties(std::string_view text, std::vector<LevelDifficulty>& out);
    static std::optional<std::string> ReadSwerveRestores(std::string_view text, std::vector<SwerveRestore>& out,
                                                         Fallbacks* fallbacks = nullptr);
    static std::optional<std::string> ReadBarriers(std::string_view text, std::vector<Barrier>& out);
    // The policeman delays cannot fail.
    static void ReadPolicemans(std::string_view text, std::vector<float>& out, Fallbacks* fallbacks = nullptr);

    // Whether `text` reads as the table of the tuning property `property`; properties that are
    // no table always do.
    static std::optional<std::string> Check(std::string_view property, std::string_view text);
};

} // namespace lurch::game::tuning
