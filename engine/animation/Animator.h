#pragma once
// Plays an animator controller on a model: typed parameters, layers of state machines whose
// poses override the layers below by weight, state behaviours, and root motion. Evaluated
// once per frame in FrameStage::Animate (see AnimationSystem); writes the pose onto the bone
// objects named after the avatar's bones below the model and moves the model itself by the
// clips' root motion. Each evaluation a layer takes at most one transition, and none while it
// is still cross-fading; state hooks and clip events are delivered after the evaluation.
//
// Scene files: {"type": "Animator", "fields": {"controller": "humanoid", "avatar": "humanoid",
//   "applyRootMotion": true, "stateBehaviours": [{"state": "GetUpFront", "type": "StandUpForward"}]}}
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/animation/AnimatorController.h"
#include "engine/animation/AnimatorStateInfo.h"
#include "engine/animation/AssetRef.h"
#include "engine/animation/LayerPlayer.h"
#include "engine/animation/ParameterSet.h"
#include "engine/animation/Pose.h"
#include "engine/animation/RootMotion.h"
#include "engine/animation/Skeleton.h"
#include "engine/animation/StateBehaviour.h"
#include "engine/animation/StateBehaviourBinding.h"
#include "engine/core/Component.h"
#include "engine/core/Reflect.h"

namespace lurch::engine::animation {

class Animator : public core::Component {
    LURCH_TYPE(Animator)
public:
    AssetRef<AnimatorController> controller;
    AssetRef<Skeleton> avatar;
    // Off: the root motion is still worked out (DeltaPosition, Velocity) but not applied.
    bool applyRootMotion = true;
    float speed = 1;
    bool unscaledTime = false;
    std::vector<StateBehaviourBinding> stateBehaviours;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // Swapping the controller starts every layer afresh; swapping the avatar rebinds bones.
    // Both keep the fields above in step (named after the asset's Name()).
    void SetController(std::shared_ptr<const AnimatorController> value);
    void SetAvatar(std::shared_ptr<const Skeleton> value);
    const AnimatorController* Controller() const { return controllerAsset.get(); }
    const Skeleton* Avatar() const { return avatarAsset.get(); }

    // Parameters by name. An unknown name, a value of the wrong kind or a float that is not
    // finite is refused with one warning per name; reads of unknown names give 0 / false.
    bool HasParameter(std::string_view name) const;
    float GetFloat(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    int GetInt(std::string_view name) const;
    void SetInt(std::string_view name, int value);
    bool GetBool(std::string_view name) const; // also reads a trigger
    void SetBool(std::string_view name, bool value);
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);

    int LayerCount() const { return int(players.size()); }
    int GetLayerIndex(std::string_view layerName) const;
    std::string_view GetLayerName(int layer) const;
    // Clamped to [0, 1]; layer 0 always plays at full weight.
    float GetLayerWeight(int layer) const;
    void SetLayerWeight(int layer, float weight);

    // Starts a state at once at a normalised time; layer -1 takes the first layer that has the
    // state. The state info shows it straight away; the evaluation after the call shows its
    // pose at that time before its clock moves on. Playing the state that already plays
    // restarts it without leaving it (no exit or enter hooks).
    void Play(std::string_view state, int layer = -1, float normalizedTime = 0);
    void CrossFade(std::string_view state, float durationSeconds, int layer = -1, float normalizedTime = 0);
    AnimatorStateInfo GetCurrentStateInfo(int layer) const;
    bool IsInTransition(int layer) const;

    // Attaches a behaviour to the state of that name in `layer` (-1: in every layer that has
    // it). False, with a warning, when no such state exists.
    bool AddStateBehaviour(std::shared_ptr<StateBehaviour> behaviour, std::string_view state, int layer = -1);
    template <class T> T* GetBehaviour() const {
        for (const Attachment& a : attachments)
            if (T* typed = dynamic_cast<T*>(a.behaviour.get())) return typed;
        return nullptr;
    }

    // One evaluation of dt seconds; the animation system calls it every frame.
    void Evaluate(float dt);

    // The pose of the last evaluation: per bone of the avatar, local to its parent bone. The
    // ragdoll reads its targets here.
    const Pose& GetPose() const { return pose; }
    std::vector<BoneTransform> GetModelSpacePose() const;
    // The bone objects found below the model (null for bones it lacks).
    core::Transform* GetBoneTransform(int bone) const;
    core::Transform* GetBoneTransform(std::string_view boneName) const;
    // Finds the bone objects again (after the rig below the model changed).
    void Rebind() { bindingDirty = true; }

    // Root motion of the last evaluation: in the model's frame, and as applied in the world
    // (scaled by the model's scale, so a smaller model takes smaller steps).
    const RootMotion& LastRootMotion() const { return rootMotion; }
    core::Vec3 DeltaPosition() const { return deltaPosition; }
    core::Quat DeltaRotation() const { return deltaRotation; }
    core::Vec3 Velocity() const { return velocity; }

private:
    struct Attachment {
        std::string state;
        int layer;
        std::shared_ptr<StateBehaviour> behaviour;
    };
    struct LayerOutput {
        Pose pose;
        float coverage = 0;
        RootMotion root;
        std::vector<float> driven;
    };

    void WarnOnce(const std::string& key, const std::string& message) const;
    int Parameter(std::string_view name, ParameterType wanted, const char* verb) const;
    int ResolveLayer(std::string_view state, int layer, int& stateIndex) const;
    void RebuildBehaviourIndex();
    void RebuildTrackCache();
    void Bind();
    void SampleState(const LayerPlayer::Playback& playback, const AnimatorLayer& layer, Pose& out, RootMotion& root,
                     std::vector<float>& driven, bool& hasPose);
    void SampleLayer(int layer, LayerOutput& out);
    void Mix();
    void ApplyRootMotion(float dt);
    void DispatchHooks(const std::vector<LayerPlayer::Hook>& hooks, uint64_t generation);

    std::shared_ptr<const AnimatorController> controllerAsset;
    std::shared_ptr<const Skeleton> avatarAsset;
    ParameterSet params;
    std::vector<LayerPlayer> players;
    std::vector<LayerPlayer::Hook> pendingHooks;
    std::vector<Attachment> attachments;
    // Behaviours by layer and state.
    std::vector<std::vector<std::vector<std::shared_ptr<StateBehaviour>>>> behaviourIndex;
    std::unordered_map<const AnimationClip*, std::vector<int>> trackBones;
    std::vector<core::Ref<core::Transform>> boneTransforms;
    bool bindingDirty = true;
    Pose rest;
    Pose pose;
    LayerOutput layerOut;
    LayerOutput scratch;
    std::vector<float> driven;
    RootMotion rootMotion;
    core::Vec3 deltaPosition{0};
    core::Quat deltaRotation = core::IdentityQuat();
    core::Vec3 velocity{0};
    uint64_t generation = 0; // bumps when the controller changes
    bool evaluating = false;
    mutable std::vector<std::string> warned;
};

} // namespace lurch::engine::animation
