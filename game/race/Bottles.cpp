/*
 * Adds up per-level integers from the preference store, a level with no stored record counting as
 * 0; a record is found only under the exact key that LevelRecordKey() builds.
 */
#include "game/race/Bottles.h"

#include "engine/storage/Prefs.h"

namespace lurch::game::race {

std::string Bottles::LevelRecordKey(std::int32_t levelId) { return "level_record_" + std::to_string(levelId); }

std::int32_t Bottles::GetBottlesCount(const std::vector<tuning::Level>& levels) {
    std::int32_t total = 0;
    for (const tuning::Level& level : levels) total += engine::storage::Prefs::GetInt(LevelRecordKey(level.Id), 0);
    return total;
}

std::int32_t Bottles::GetBottlesCount(const std::shared_ptr<std::vector<tuning::Level>>& levels) {
    return levels ? GetBottlesCount(*levels) : 0;
}

} // namespace lurch::game::race
