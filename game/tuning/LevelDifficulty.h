#pragma once
// A level's swerve bounds in whole seconds; at race start they replace the four float bounds of
// the tuning store.
#include <cstdint>

#include "engine/core/Reflect.h"

namespace lurch::game::tuning {

struct LevelDifficulty {
    std::int32_t man_walk_turn_min = 0;
    std::int32_t man_walk_turn_max = 0;
    std::int32_t man_run_turn_min = 0;
    std::int32_t man_run_turn_max = 0;

    bool operator==(const LevelDifficulty&) const = default;
};

void Describe(engine::core::TypeBuilder<LevelDifficulty>& type);

} // namespace lurch::game::tuning
