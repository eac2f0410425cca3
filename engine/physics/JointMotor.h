#pragma once
// A hinge motor: drives the relative speed to `targetVelocity` (degrees per second) with at
// most `force` (N·m).
#include "engine/core/Reflect.h"

namespace lurch::engine::physics {

struct JointMotor {
    float targetVelocity = 0;
    float force = 0;
};
void Describe(core::TypeBuilder<JointMotor>& type);

} // namespace lurch::engine::physics
