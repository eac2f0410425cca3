/*
 * Collects the scene's settings into build options, has the humanoid ragdoll built once, and finds
 * its parts again on request. Waking picks a skeleton, builds, then hands the scene's listeners to
 * the new balance behaviour. The result is remembered in this instance; where it holds none, the
 * parts are looked up by object name and component type, so the names used here must match those
 * of the objects built.
 */
#include "engine/puppet/RagdollRig.h"

#include "engine/animation/Animator.h"
#include "engine/animation/AssetLibrary.h"
#include "engine/animation/HumanoidSkeleton.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/puppet/BehaviourFall.h"
#include "engine/puppet/BehaviourPuppet.h"
#include "engine/puppet/HumanoidRig.h"
#include "engine/puppet/KinematicRoot.h"
#include "engine/puppet/PropHolder.h"
#include "engine/puppet/Puppet.h"
#include "engine/puppet/RagdollBuilder.h"
#include "engine/render/SkinnedMeshRenderer.h"

namespace lurch::engine::puppet {

// The `built` flag is described along with the settings, while the remembered parts are not.
void RagdollRig::Describe(core::TypeBuilder<RagdollRig>& t) {
    t.Field("model", &RagdollRig::model)
        .Field("layer", &RagdollRig::layer)
        .Field("hitLayers", &RagdollRig::hitLayers)
        .Field("groundLayers", &RagdollRig::groundLayers)
        .Field("visuals", &RagdollRig::visuals)
        .Field("body", &RagdollRig::body)
        .Field("hat", &RagdollRig::hat)
        .Field("logStateChanges", &RagdollRig::logStateChanges)
        .Field("built", &RagdollRig::built)
        .Field("onLoseBalance", &RagdollRig::onLoseBalance)
        .Field("onRegainBalance", &RagdollRig::onRegainBalance);
}

void RagdollRig::Awake() {
    if (built) return;
    if (!model) {
        core::Log::Error("RagdollRig on " + GetSceneObject().Path() + ": no model; no ragdoll is built");
        return;
    }
    // Held here for the whole build, because the builder gets only a reference. The choice goes
    // from the animator's avatar to the library's "humanoid" to a skeleton built on the spot.
    std::shared_ptr<const animation::Skeleton> skeleton;
    if (const auto* animator = model->GetSceneObject().GetComponent<animation::Animator>())
        skeleton = animator->avatar.asset;
    if (!skeleton) skeleton = animation::AssetLibrary<animation::Skeleton>::Global().Find("humanoid");
    if (!skeleton) skeleton = animation::HumanoidSkeleton::Build();
    RagdollBuildOptions options;
    options.layer = layer;
    options.hitLayers = hitLayers;
    options.groundLayers = groundLayers;
    options.visuals = visuals;
    options.body = body.Get();
    options.hat = hat.Get();
    options.logStateChanges = logStateChanges;
    parts = RagdollBuilder::Build(GetTransform(), *model, *skeleton, HumanoidRig::Plan(), options);
    // Empty parts convert to false, so a failed build leaves the rig marked as not built.
    built = bool(parts);
    // Balance is null after a failed build, and then there is nothing to hand the listeners to.
    if (parts.balance) {
        for (const core::PersistentCall& call : onLoseBalance.PersistentCalls()) parts.balance->onLoseBalance.AddPersistentCall(call);
        for (const core::PersistentCall& call : onRegainBalance.PersistentCalls())
            parts.balance->onRegainBalance.AddPersistentCall(call);
    }
}

RagdollParts RagdollRig::Parts() const {
    if (parts.puppet) return parts;
    RagdollParts found;
    // The same name the builder gives the object it creates.
    core::Transform* ragdoll = GetTransform().Find("Ragdoll");
    if (!ragdoll) return found;
    core::SceneObject& o = ragdoll->GetSceneObject();
    found.ragdoll = &o;
    found.puppet = o.GetComponent<Puppet>();
    found.balance = o.GetComponent<BehaviourPuppet>();
    found.fall = o.GetComponent<BehaviourFall>();
    // A body named by the scene wins over the child called "look".
    found.look = body.Get();
    if (!found.look)
        if (core::Transform* look = ragdoll->Find("look")) found.look = look->GetSceneObject().GetComponent<render::SkinnedMeshRenderer>();
    found.hat = hat ? hat.Get() : o.GetComponentInChildren<PropHolder>(true);
    if (model) found.root = model->GetSceneObject().GetComponent<KinematicRoot>();
    return found;
}

} // namespace lurch::engine::puppet
