/*
 * Looks a level up by scanning the list from the front, giving either a copy of the entry or its
 * position; the shared-pointer overloads check for null and forward to the vector ones.
 */
#include "game/tuning/Level.h"

namespace lurch::game::tuning {

Level Level::FindLevelById(std::int32_t levelId, const std::vector<Level>& levels) {
    for (const Level& level : levels)
        if (level.Id == levelId) return level;
    return Level{};
}

Level Level::FindLevelById(std::int32_t levelId, const std::shared_ptr<std::vector<Level>>& levels) {
    return levels ? FindLevelById(levelId, *levels) : Level{};
}

int Level::FindLevelIdx(std::int32_t levelId, const std::vector<Level>& levels) {
    for (size_t i = 0; i < levels.size(); ++i)
        if (levels[i].Id == levelId) return int(i);
    // Position 0 is a real find, so a caller has to compare with -1 and not test for zero.
    return -1;
}

int Level::FindLevelIdx(std::int32_t levelId, const std::shared_ptr<std::vector<Level>>& levels) {
    return levels ? FindLevelIdx(levelId, *levels) : -1;
}

void Describe(engine::core::TypeBuilder<Level>& type) {
    type.Field("Id", &Level::Id).Field("Bottle", &Level::Bottle).Field("Location", &Level::Location).Field("Sprite", &Level::Sprite);
}

} // namespace lurch::game::tuning
