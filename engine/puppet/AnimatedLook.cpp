/*
 * Dresses a model in the humanoid look on waking. Awake picks a skeleton, creates its bone objects
 * under the model, binds the body to them and hangs the hat on one. The bones come first because
 * the hat's bone is searched for among them.
 */
#include "engine/puppet/AnimatedLook.h"

#include "engine/animation/Animator.h"
#include "engine/animation/AssetLibrary.h"
#include "engine/animation/BoneSearch.h"
#include "engine/animation/HumanoidSkeleton.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/puppet/HumanoidLook.h"
#include "engine/puppet/HumanoidRig.h"
#include "engine/render/SkinnedMeshRenderer.h"

namespace lurch::engine::puppet {

void AnimatedLook::Describe(core::TypeBuilder<AnimatedLook>& t) {
    t.Field("model", &AnimatedLook::model).Field("body", &AnimatedLook::body).Field("hat", &AnimatedLook::hat);
}

void AnimatedLook::Awake() {
    core::Transform* root = model.Get();
    if (!root || !body) {
        core::Log::Error("AnimatedLook on " + GetSceneObject().Path() + ": needs a model and a body; nothing is shown");
        return;
    }
    // The animator binds its bones on its first evaluation, after every Awake of the scene.
    std::shared_ptr<const animation::Skeleton> skeleton;
    // Each source is tried only if the one before gave nothing: the Animator's avatar, the
    // library's asset, then a skeleton built in code.
    if (const auto* animator = root->GetSceneObject().GetComponent<animation::Animator>()) skeleton = animator->avatar.asset;
    if (!skeleton) skeleton = animation::AssetLibrary<animation::Skeleton>::Global().Find("humanoid");
    if (!skeleton) skeleton = animation::HumanoidSkeleton::Build();
    skeleton->CreateBoneObjects(*root);
    HumanoidLook::Bind(*body, *root);
    if (core::Transform* carried = hat.Get()) {
        const RagdollPlan& plan = HumanoidRig::Plan();
        core::Transform* head = animation::BoneSearch::Find(*root, plan.propHolderBody);
        // Without that bone the hat keeps its parent and place.
        if (!head) return;
        // Parented first, because the pose set next is relative to the head.
        carried->SetParent(head, false);
        carried->SetLocalPosition(plan.propHolderPosition);
        carried->SetLocalRotation(core::IdentityQuat());
    }
}

} // namespace lurch::engine::puppet
