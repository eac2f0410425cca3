#pragma once
// How stiff one muscle is. Frequencies are the natural frequency of the spring in rad/s (its
// response does not depend on the body's mass), damping ratios 1 for a critically damped
// spring. The drives are evaluated at the next step's state ("stable PD"), so they hold at
// frequencies above what an explicit spring survives at the fixed step.
#include "engine/core/Reflect.h"

namespace lurch::engine::puppet {

struct MuscleGains {
    float pinFrequency = 20;      // world-space pull towards the animated pose
    float pinDamping = 1;
    float muscleFrequency = 20;   // joint-space turn towards the animated angle
    float muscleDamping = 0.9f;
    float maxMuscleTorque = 150;  // N·m at full muscle weight
    // Caps the pin as an acceleration (m/s²), gravity carried included, so a shove can beat it.
    float maxPinAcceleration = 30;
};
void Describe(core::TypeBuilder<MuscleGains>& type);

} // namespace lurch::engine::puppet
