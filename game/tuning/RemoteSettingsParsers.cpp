// The store's five parses: each reads its class-wide text into a new class-wide list through
// TuningTables, reports a failure to the running pass and logs every field that fell back.
#include <string>
#include <vector>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "game/tuning/RemoteSettingsValues.h"
#include "game/tuning/TuningFailure.h"
#include "game/tuning/TuningTables.h"

namespace lurch::game::tuning {
using engine::core::Format;
using engine::core::Log;

namespace {

bool Absent(const char* name, const Text& text) {
    if (text) return false;
    TuningFailure::Report(Format("Cannot parse {0}: the text is absent (no remote value and no offline row)", name));
    return true;
}

// A fallback keeps the game playable, yet the designers must hear of it.
void Warn(const TuningTables::Fallbacks& fallbacks) {
    for (const std::string& line : fallbacks) Log::Warning(line);
}

// Reads `text` into a new class-wide list; a failure goes to the running pass.
template <class Record, class Read>
bool Parse(const char* name, const Text& text, std::shared_ptr<std::vector<Record>>& list, Read read) {
    if (Absent(name, text)) return false;
    list = std::make_shared<std::vector<Record>>();
    if (std::optional<std::string> failure = read(*text, *list)) {
        TuningFailure::Report(std::move(*failure));
        return false;
    }
    return true;
}

} // namespace

bool RemoteSettingsValues::ParseLevels() {
    if (!Parse("levels", LEVELS, PARSED_LEVELS, TuningTables::ReadLevels)) return false;
    parsed_levels = std::make_shared<std::vector<Level>>(*PARSED_LEVELS);
    onLevelsParsed.Invoke();
    Log::Debug("LEVELS PARSED");
    return true;
}

bool RemoteSettingsValues::ParseLevels2() {
    if (!Parse("levels2", LEVELS2, PARSED_LEVELS_DIFFICULTY, TuningTables::ReadLevelDifficulties)) return false;
    parsed_levels_difficulty = std::make_shared<std::vector<LevelDifficulty>>(*PARSED_LEVELS_DIFFICULTY);
    return true;
}

bool RemoteSettingsValues::ParseLevels3() {
    TuningTables::Fallbacks fallbacks;
    bool ok = Parse("levels3", LEVELS3, PARSED_LEVELS3, [&](std::string_view text, std::vector<SwerveRestore>& out) {
        return TuningTables::ReadSwerveRestores(text, out, &fallbacks);
    });
    Warn(fallbacks);
    if (!ok) return false;
    parsed_levels3 = std::make_shared<std::vector<SwerveRestore>>(*PARSED_LEVELS3);
    return true;
}

bool RemoteSettingsValues::ParseBarriers() {
    if (!Parse("barriers", BARRIERS, PARSED_BARRIERS, TuningTables::ReadBarriers)) return false;
    parsed_barriers = std::make_shared<std::vector<Barrier>>(*PARSED_BARRIERS);
    onBarriersParsed.Invoke();
    Log::Debug("BARRIERS PARSED");
    return true;
}

bool RemoteSettingsValues::ParsePolicemans() {
    if (Absent("barriers_14", BARRIERS_14)) return false;
    PARSED_POLICEMANS = std::make_shared<std::vector<float>>();
    TuningTables::Fallbacks fallbacks;
    TuningTables::ReadPolicemans(*BARRIERS_14, *PARSED_POLICEMANS, &fallbacks);
    Warn(fallbacks);
    parsed_policemans = PARSED_POLICEMANS;
    return true;
}

} // namespace lurch::game::tuning
