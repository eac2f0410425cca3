#pragma once
// The angle range of a hinge, in degrees.
#include "engine/core/Reflect.h"

namespace lurch::engine::physics {

struct JointLimits {
    float min = 0;
    float max = 0;
};
void Describe(core::TypeBuilder<JointLimits>& type);

} // namespace lurch::engine::physics
