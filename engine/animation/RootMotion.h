#pragma once
#include "engine/core/Math.h"

namespace lurch::engine::animation {

// How far a clip carries its model over a step: the displacement in the model's frame at the
// start of the step (+X right, +Z forward) and the turn about +Y in degrees (positive turns
// right).
struct RootMotion {
    core::Vec3 position{0};
    float yaw = 0;

    static RootMotion Blend(const RootMotion& from, const RootMotion& to, float weight) {
        return {glm::mix(from.position, to.position, weight), from.yaw + (to.yaw - from.yaw) * weight};
    }
};

} // namespace lurch::engine::animation
