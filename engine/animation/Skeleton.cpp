/*
 * Builds a bone hierarchy and turns it into poses, model-space transforms and scene objects.
 * AddBone accepts a parent only if it is already in the list, so a parent's index is smaller than
 * its child's. ToModelSpace and CreateBoneObjects rely on this to finish in a single forward pass.
 */
#include "engine/animation/Skeleton.h"

#include "engine/animation/BoneSearch.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace lurch::engine::animation {

int Skeleton::AddBone(std::string boneName, std::string_view parent, const core::Vec3& restPosition,
                      const core::Quat& restRotation) {
    if (FindBone(boneName) >= 0) {
        core::Log::Error("Skeleton " + name + ": bone " + boneName + " is added twice");
        return -1;
    }
    int parentIndex = -1;
    if (!parent.empty()) {
        parentIndex = FindBone(parent);
        if (parentIndex < 0) {
            core::Log::Error("Skeleton " + name + ": bone " + boneName + " names an unknown parent " + std::string(parent));
            return -1;
        }
    }
    bones.push_back({std::move(boneName), parentIndex, restPosition, restRotation});
    return int(bones.size()) - 1;
}

int Skeleton::FindBone(std::string_view boneName) const {
    for (size_t i = 0; i < bones.size(); ++i)
        if (bones[i].name == boneName) return int(i);
    return -1;
}

Pose Skeleton::RestPose() const {
    std::vector<BoneTransform> rest;
    rest.reserve(bones.size());
    for (const Bone& b : bones) rest.push_back({b.restPosition, b.restRotation});
    return Pose(std::move(rest));
}

std::vector<BoneTransform> Skeleton::ToModelSpace(const Pose& pose) const {
    std::vector<BoneTransform> out(bones.size());
    // A pose with fewer bones than the skeleton leaves the remaining entries default-constructed.
    for (size_t i = 0; i < bones.size() && int(i) < pose.BoneCount(); ++i) {
        const BoneTransform& local = pose[int(i)];
        const int p = bones[i].parent;
        if (p < 0) {
            out[i] = local;
        } else {
            const BoneTransform& up = out[size_t(p)];
            // The parent's entry is already in model space. With an unturned parent at height 1, a
            // child at local height 0.5 lands at 1.5. Normalising keeps rounding errors from
            // growing down a long chain.
            out[i] = {up.position + up.rotation * local.position, glm::normalize(up.rotation * local.rotation)};
        }
    }
    return out;
}

void Skeleton::CreateBoneObjects(core::Transform& model) const {
    std::vector<core::Transform*> made(bones.size(), nullptr);
    for (size_t i = 0; i < bones.size(); ++i) {
        const Bone& b = bones[i];
        // A bone found anywhere below the model is kept where it is, but still recorded, so that
        // missing children are hung under it.
        if (core::Transform* existing = BoneSearch::Find(model, b.name)) {
            made[i] = existing;
            continue;
        }
        core::Transform* parent = b.parent < 0 ? &model : made[size_t(b.parent)];
        core::SceneObject& object = model.GetRuntime().CreateObject(b.name, parent);
        object.GetTransform().SetLocalPosition(b.restPosition);
        object.GetTransform().SetLocalRotation(b.restRotation);
        made[i] = &object.GetTransform();
    }
}

} // namespace lurch::engine::animation
