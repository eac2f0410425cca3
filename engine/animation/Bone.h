#pragma once
#include <string>

#include "engine/core/Math.h"

namespace lurch::engine::animation {

// One bone of a skeleton: its parent (-1 for a root) and its rest pose relative to it.
struct Bone {
    std::string name;
    int parent = -1;
    core::Vec3 restPosition{0};
    core::Quat restRotation = core::IdentityQuat();
};

} // namespace lurch::engine::animation
