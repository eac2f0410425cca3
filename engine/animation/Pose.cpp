/*
 * Mixes two poses bone by bone: positions linearly, rotations by slerp, with weights outside 0..1
 * returning one end unchanged.
 */
#include "engine/animation/Pose.h"

#include <algorithm>

namespace lurch::engine::animation {

BoneTransform BoneTransform::Blend(const BoneTransform& from, const BoneTransform& to, float weight) {
    if (weight <= 0) return from;
    if (weight >= 1) return to;
    return {glm::mix(from.position, to.position, weight), glm::normalize(glm::slerp(from.rotation, to.rotation, weight))};
}

void Pose::Blend(const Pose& from, const Pose& to, float weight, Pose& out) {
    // Bones beyond the shorter pose are dropped from the result.
    const int n = std::min(from.BoneCount(), to.BoneCount());
    out.Resize(n);
    for (int i = 0; i < n; ++i) out[i] = BoneTransform::Blend(from[i], to[i], weight);
}

} // namespace lurch::engine::animation
