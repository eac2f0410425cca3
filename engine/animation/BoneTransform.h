#pragma once
#include "engine/core/Math.h"

namespace lurch::engine::animation {

// A bone's place relative to its parent bone (or to the model for a root bone).
struct BoneTransform {
    core::Vec3 position{0};
    core::Quat rotation = core::IdentityQuat();

    // Positions blend linearly, rotations along the shorter arc; weight 0 gives `from`.
    static BoneTransform Blend(const BoneTransform& from, const BoneTransform& to, float weight);
};

} // namespace lurch::engine::animation
