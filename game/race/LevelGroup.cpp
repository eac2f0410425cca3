/*
 * Finds a level group by exact bottle value with a linear scan.
 */
#include "game/race/LevelGroup.h"

namespace lurch::game::race {

// The pointer aims into the caller's vector, so growing that vector can invalidate it.
LevelGroup* LevelGroup::GetGroup(std::int32_t bottles, std::vector<LevelGroup>& groups) {
    for (LevelGroup& group : groups)
        if (group.Bottles == bottles) return &group;
    return nullptr;
}

const LevelGroup* LevelGroup::GetGroup(std::int32_t bottles, const std::vector<LevelGroup>& groups) {
    for (const LevelGroup& group : groups)
        if (group.Bottles == bottles) return &group;
    return nullptr;
}

} // namespace lurch::game::race
