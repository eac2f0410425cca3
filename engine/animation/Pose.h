#pragma once
// A pose of a skeleton: one local transform per bone, in the skeleton's bone order.
#include <vector>

#include "engine/animation/BoneTransform.h"

namespace lurch::engine::animation {

class Pose {
public:
    Pose() = default;
    explicit Pose(std::vector<BoneTransform> bones) : bones(std::move(bones)) {}

    int BoneCount() const { return int(bones.size()); }
    BoneTransform& operator[](int bone) { return bones[size_t(bone)]; }
    const BoneTransform& operator[](int bone) const { return bones[size_t(bone)]; }
    const std::vector<BoneTransform>& Bones() const { return bones; }
    void Resize(int count) { bones.resize(size_t(count)); }

    // out = from blended towards `to` by weight, bone by bone. `out` may be either input.
    static void Blend(const Pose& from, const Pose& to, float weight, Pose& out);

private:
    std::vector<BoneTransform> bones;
};

} // namespace lurch::engine::animation
