/*
 * Describes a muscle record's name and two pin ranges for reflection, so scene data can fill them.
 */
#include "game/character/MyMuscle.h"

namespace lurch::game::character {

void Describe(engine::core::TypeBuilder<MyMuscle>& type) {
    type.Field("name", &MyMuscle::name)
        .Field("pinWeightWhenWalk", &MyMuscle::pinWeightWhenWalk)
        .Field("pinWeightWhenRun", &MyMuscle::pinWeightWhenRun);
}

} // namespace lurch::game::character
