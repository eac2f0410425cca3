#pragma once
// A hinge spring towards `targetPosition` (degrees): torque = spring · error (N·m per radian)
// − damper · relative angular speed (N·m·s per radian).
#include "engine/core/Reflect.h"

namespace lurch::engine::physics {

struct JointSpring {
    float spring = 0;
    float damper = 0;
    float targetPosition = 0;
};
void Describe(core::TypeBuilder<JointSpring>& type);

} // namespace lurch::engine::physics
