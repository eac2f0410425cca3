/*
 * Registers a muscle's weights and gait ranges with reflection; values are not clamped here but
 * where the puppet uses them.
 */
#include "engine/puppet/MuscleProps.h"

namespace lurch::engine::puppet {

void Describe(core::TypeBuilder<MuscleProps>& t) {
    t.Field("pinWeight", &MuscleProps::pinWeight)
        .Field("muscleWeight", &MuscleProps::muscleWeight)
        .Field("pinWeightWhenWalk", &MuscleProps::pinWeightWhenWalk)
        .Field("pinWeightWhenRun", &MuscleProps::pinWeightWhenRun);
}

} // namespace lurch::engine::puppet
