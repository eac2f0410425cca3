#pragma once
// One axis drive of a ConfigurableJoint: a spring (N/m or N·m/rad) and damper towards the
// joint's target position or rotation; `maximumForce` caps the motor that chases the target
// velocity on that axis.
#include <limits>

#include "engine/core/Reflect.h"

namespace lurch::engine::physics {

struct JointDrive {
    float positionSpring = 0;
    float positionDamper = 0;
    float maximumForce = std::numeric_limits<float>::max();
};
void Describe(core::TypeBuilder<JointDrive>& type);

} // namespace lurch::engine::physics
