// The five text tables of the tuning store. Every separator splits (empty pieces count) and
// nothing is trimmed but the brackets around a ";" entry, so a stray space or a trailing ";"
// stops the parse where it stands.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "game/tuning/RemoteSettingsValues.h"
#include "game/tuning/TuningFailure.h"

namespace lurch::game::tuning {
using engine::core::Format;
using engine::core::Log;

namespace {

using Fields = std::vector<std::string_view>;

// The piece as a log line can show it: line breaks and tabs written out.
std::string Quoted(std::string_view piece) {
    std::string out = "\"";
    for (char c : piece) {
        if (c == '\n') out += "\\n";
        else if (c == '\r') out += "\\r";
        else if (c == '\t') out += "\\t";
        else out += c;
    }
    return out + "\"";
}

std::string_view TrimBrackets(std::string_view piece) {
    while (!piece.empty() && (piece.front() == '[' || piece.front() == ']')) piece.remove_prefix(1);
    while (!piece.empty() && (piece.back() == '[' || piece.back() == ']')) piece.remove_suffix(1);
    return piece;
}

bool NeedFields(const Fields& fields, size_t count, const char* what, std::string& error) {
    if (fields.size() >= count) return true;
    error = Format("has {0} field{1}; {2} needs {3}", std::to_string(fields.size()), fields.size() == 1 ? "" : "s", what,
                   std::to_string(count));
    return false;
}

bool ReadInt(const Fields& fields, size_t index, std::int32_t& out, std::string& error) {
    std::optional<std::int32_t> value = ParseInvariantInt(fields[index]);
    if (!value) {
        error = Format("field {0} {1} is not a whole number", std::to_string(index + 1), Quoted(fields[index]));
        return false;
    }
    out = *value;
    return true;
}

bool Absent(const char* name, const Text& text) {
    if (text) return false;
    TuningFailure::Report(Format("Cannot parse {0}: the text is absent (no remote value and no offline row)", name));
    return true;
}

// Splits a ";" table into bracket-trimmed entries and reads each into a new class-wide list.
template <class Record, class Read>
bool ParseTable(const char* name, const Text& text, std::shared_ptr<std::vector<Record>>& list, Read read) {
    if (Absent(name, text)) return false;
    const Fields pieces = SplitAll(*text, ';');
    list = std::make_shared<std::vector<Record>>();
    for (size_t i = 0; i < pieces.size(); ++i) {
        const Fields fields = SplitAll(TrimBrackets(pieces[i]), ',');
        Record record{};
        std::string error;
        if (!read(fields, record, error)) {
            TuningFailure::Report(Format("Cannot parse {0}: entry {1} {2} {3}", name, std::to_string(i + 1), Quoted(pieces[i]), error));
            return false;
        }
        list->push_back(std::move(record));
    }
    return true;
}

} // namespace

bool RemoteSettingsValues::ParseLevels() {
    bool ok = ParseTable<Level>("levels", LEVELS, PARSED_LEVELS, [](const Fields& f, Level& level, std::string& error) {
        return NeedFields(f, 4, "a level", error) && ReadInt(f, 0, level.Id, error) &&
               ReadInt(f, 1, level.Bottle, error) && ReadInt(f, 2, level.Location, error) &&
               ReadInt(f, 3, level.Sprite, error);
    });
    if (!ok) return false;
    parsed_levels = std::make_shared<std::vector<Level>>(*PARSED_LEVELS);
    onLevelsParsed.Invoke();
    Log::Debug("LEVELS PARSED");
    return true;
}

bool RemoteSettingsValues::ParseLevels2() {
    bool ok = ParseTable<LevelDifficulty>(
        "levels2", LEVELS2, PARSED_LEVELS_DIFFICULTY, [](const Fields& f, LevelDifficulty& d, std::string& error) {
            return NeedFields(f, 4, "a difficulty", error) && ReadInt(f, 0, d.man_walk_turn_min, error) &&
                   ReadInt(f, 1, d.man_walk_turn_max, error) && ReadInt(f, 2, d.man_run_turn_min, error) &&
                   ReadInt(f, 3, d.man_run_turn_max, error);
        });
    if (!ok) return false;
    parsed_levels_difficulty = std::make_shared<std::vector<LevelDifficulty>>(*PARSED_LEVELS_DIFFICULTY);
    return true;
}

bool RemoteSettingsValues::ParseLevels3() {
    bool ok = ParseTable<SwerveRestore>(
        "levels3", LEVELS3, PARSED_LEVELS3, [](const Fields& f, SwerveRestore& s, std::string& error) {
            if (!NeedFields(f, 2, "a swerve restore", error)) return false;
            s.swerveTime = tuning::FloatSafeParse(f[0]);
            s.restoreTime = tuning::FloatSafeParse(f[1]);
            return true;
        });
    if (!ok) return false;
    parsed_levels3 = std::make_shared<std::vector<SwerveRestore>>(*PARSED_LEVELS3);
    return true;
}

bool RemoteSettingsValues::ParseBarriers() {
    bool ok = ParseTable<Barrier>("barriers", BARRIERS, PARSED_BARRIERS, [](const Fields& f, Barrier& b, std::string& error) {
        if (!ReadInt(f, 0, b.Id, error)) return false;
        for (size_t k = 1; k < f.size(); ++k) {
            std::int32_t levelId = 0;
            if (!ReadInt(f, k, levelId, error)) return false;
            b.Levels.push_back(levelId);
        }
        return true;
    });
    if (!ok) return false;
    parsed_barriers = std::make_shared<std::vector<Barrier>>(*PARSED_BARRIERS);
    onBarriersParsed.Invoke();
    Log::Debug("BARRIERS PARSED");
    return true;
}

bool RemoteSettingsValues::ParsePolicemans() {
    if (Absent("barriers_14", BARRIERS_14)) return false;
    PARSED_POLICEMANS = std::make_shared<std::vector<float>>();
    for (std::string_view piece : SplitAll(*BARRIERS_14, ',')) PARSED_POLICEMANS->push_back(tuning::FloatSafeParse(piece));
    parsed_policemans = PARSED_POLICEMANS;
    return true;
}

} // namespace lurch::game::tuning
