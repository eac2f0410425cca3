#pragma once
// The description of a rig (the "avatar"): named bones with parents and rest poses. A model
// carries its bones as child scene objects named after them; the animator finds them by name,
// so one skeleton serves every model built the same way, and a model can swap skeletons.
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/Bone.h"
#include "engine/animation/Pose.h"

namespace lurch::engine::core {
class Transform;
}

namespace lurch::engine::animation {

class Skeleton {
public:
    static constexpr const char* ASSET_KIND = "skeleton";

    explicit Skeleton(std::string name = {}) : name(std::move(name)) {}
    const std::string& Name() const { return name; }

    // Parents come before their children. Returns the new bone's index, or -1 (with an error
    // in the log) for a duplicate name or an unknown parent; "" as parent makes a root bone.
    int AddBone(std::string boneName, std::string_view parent, const core::Vec3& restPosition,
                const core::Quat& restRotation = core::IdentityQuat());

    int BoneCount() const { return int(bones.size()); }
    const Bone& GetBone(int index) const { return bones[size_t(index)]; }
    const std::vector<Bone>& Bones() const { return bones; }
    int FindBone(std::string_view boneName) const;

    Pose RestPose() const;
    // Each bone's transform relative to the model (the skeleton's owner), from a local pose.
    std::vector<BoneTransform> ToModelSpace(const Pose& pose) const;
    // Makes the missing bone objects under `model`, named after the bones, at their rest
    // poses; bones that already exist somewhere below `model` are left alone.
    void CreateBoneObjects(core::Transform& model) const;

private:
    std::string name;
    std::vector<Bone> bones;
};

} // namespace lurch::engine::animation
