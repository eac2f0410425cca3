/*
 * Registers the spring settings of a muscle with reflection; Puppet::ApplyDrives reads them anew
 * in each step it drives, so a change acts from the next step.
 */
#include "engine/puppet/MuscleGains.h"

namespace lurch::engine::puppet {

void Describe(core::TypeBuilder<MuscleGains>& t) {
    t.Field("pinFrequency", &MuscleGains::pinFrequency)
        .Field("pinDamping", &MuscleGains::pinDamping)
        .Field("muscleFrequency", &MuscleGains::muscleFrequency)
        .Field("muscleDamping", &MuscleGains::muscleDamping)
        .Field("maxMuscleTorque", &MuscleGains::maxMuscleTorque)
        .Field("maxPinAcceleration", &MuscleGains::maxPinAcceleration);
}

} // namespace lurch::engine::puppet
