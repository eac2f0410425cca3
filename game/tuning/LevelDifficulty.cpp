/*
 * Registers the four whole-second bounds for reflection under the names given as strings, which
 * renaming a member does not change by itself.
 */
#include "game/tuning/LevelDifficulty.h"

namespace lurch::game::tuning {

void Describe(engine::core::TypeBuilder<LevelDifficulty>& type) {
    type.Field("man_walk_turn_min", &LevelDifficulty::man_walk_turn_min)
        .Field("man_walk_turn_max", &LevelDifficulty::man_walk_turn_max)
        .Field("man_run_turn_min", &LevelDifficulty::man_run_turn_min)
        .Field("man_run_turn_max", &LevelDifficulty::man_run_turn_max);
}

} // namespace lurch::game::tuning
