#pragma once
// A group of the level-select list: the levels that share one bottle requirement.
#include <cstdint>
#include <vector>

#include "game/tuning/Level.h"

namespace lurch::game::race {

struct LevelGroup {
    std::int32_t Bottles = 0; // bottles needed to open the group
    std::vector<tuning::Level> Levels; // in catalogue order

    // The first group in list order with this bottle value, or null.
    static LevelGroup* GetGroup(std::int32_t bottles, std::vector<LevelGroup>& groups);
    static const LevelGroup* GetGroup(std::int32_t bottles, const std::vector<LevelGroup>& groups);
};

} // namespace lurch::game::race
