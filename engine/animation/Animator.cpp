/*
 * Evaluate runs one frame in a fixed order: it advances the layer players and lets them take
 * transitions, mixes the sampled layers, writes bones and root motion, then delivers hooks and
 * clip events. SetController and SetAvatar rebuild the tables this relies on: the players, the
 * behaviour index and the track cache. Play and CrossFade change a player at once but leave their
 * hooks for the next evaluation. Callbacks come last and may swap the controller, so a generation
 * number tells the delivery loops when to stop.
 */
#include "engine/animation/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/AnimationSystem.h"
#include "engine/animation/BoneSearch.h"
#include "engine/animation/ClipEvents.h"
#include "engine/animation/EventSender.h"
#include "engine/animation/StateBehaviourRegistry.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace lurch::engine::animation {

void Animator::Describe(core::TypeBuilder<Animator>& type) {
    type.Field("controller", &Animator::controller)
        .Field("avatar", &Animator::avatar)
        .Field("applyRootMotion", &Animator::applyRootMotion)
        .Field("speed", &Animator::speed)
        .Field("unscaledTime", &Animator::unscaledTime)
        .Field("stateBehaviours", &Animator::stateBehaviours)
        .Method("Rebind", &Animator::Rebind);
}

// The controller is set before the behaviours are attached, so that AddStateBehaviour can check
// each state name against it.
void Animator::Awake() {
    SetAvatar(avatar.asset);
    SetController(controller.asset);
    for (size_t i = 0; i < stateBehaviours.size(); ++i) {
        const StateBehaviourBinding& b = stateBehaviours[i];
        std::shared_ptr<StateBehaviour> behaviour = StateBehaviourRegistry::Global().Create(b.type.name);
        if (!behaviour) {
            core::Log::Error(core::Format("Animator on {0}: stateBehaviours[{1}]: unknown type {2}", GetSceneObject().Path(), i,
                                          b.type.name));
            // One bad entry is skipped; those after it are still attached.
            continue;
        }
        AddStateBehaviour(std::move(behaviour), b.state, b.layer);
    }
}

// The objects below the model may have changed while the animator was off, so the next evaluation
// looks the bones up again.
void Animator::OnEnable() {
    bindingDirty = true;
    AnimationSystem::For(GetRuntime()).Add(*this);
}

void Animator::OnDisable() {
    if (AnimationSystem* system = AnimationSystem::Find(GetRuntime())) system->Remove(*this);
}

// The keys outlive a change of controller: a warning given under the old one is not given again
// under the new one.
void Animator::WarnOnce(const std::string& key, const std::string& message) const {
    if (std::find(warned.begin(), warned.end(), key) != warned.end()) return;
    warned.push_back(key);
    core::Log::Warning(message);
}

// An unfinished controller is treated like null: the animator ends up with no controller, not with
// the one it had before.
void Animator::SetController(std::shared_ptr<const AnimatorController> value) {
    if (value && !value->Finished()) {
        core::Log::Error("Animator on " + GetSceneObject().Path() + ": controller " + value->Name() +
                         " was never finished; it is not used");
        value = nullptr;
    }
    // Evaluate and DispatchHooks compare this number with the one they started with. Setting the
    // same controller again also counts as a change, since it restarts every layer.
    ++generation;
    controllerAsset = std::move(value);
    // The field says what plays, however it was set.
    controller = {controllerAsset ? controllerAsset->Name() : std::string(), controllerAsset};
    // Waiting hooks hold layer and state numbers of the old controller, which would pick unrelated
    // states in the new one. They must go before the players are reset, because Reset is handed
    // this same list.
    pendingHooks.clear();
    players.clear();
    if (controllerAsset) {
        // The parameters come first: each player's Reset takes them as input.
        params.Reset(controllerAsset->Parameters());
        players.resize(size_t(controllerAsset->LayerCount()));
        for (int i = 0; i < controllerAsset->LayerCount(); ++i)
            players[size_t(i)].Reset(controllerAsset->Layer(i), i, params, pendingHooks);
    } else {
        params = ParameterSet();
    }
    // Attachments are stored by state name, so they carry over to whichever states of the new
    // controller have that name.
    RebuildBehaviourIndex();
    RebuildTrackCache();
}

void Animator::SetAvatar(std::shared_ptr<const Skeleton> value) {
    avatarAsset = std::move(value);
    avatar = {avatarAsset ? avatarAsset->Name() : std::string(), avatarAsset};
    rest = avatarAsset ? avatarAsset->RestPose() : Pose();
    // Until the next evaluation, GetPose returns the rest pose.
    pose = rest;
    boneTransforms.clear();
    bindingDirty = true;
    RebuildTrackCache();
}

// Works out once per clip which bones its tracks move, so that SampleState need not do it each
// frame. A clip shared by several states is bound once. The result depends on both the avatar and
// the controller's clips, so a change of either must rebuild it.
void Animator::RebuildTrackCache() {
    trackBones.clear();
    if (!controllerAsset || !avatarAsset) return;
    for (int l = 0; l < controllerAsset->LayerCount(); ++l)
        for (const AnimatorState& s : controllerAsset->Layer(l).states)
            if (s.motion && !trackBones.count(s.motion.get())) trackBones[s.motion.get()] = s.motion->BindTracks(*avatarAsset);
}

// Turns the attachments into lists addressed by layer and state number. Each state gets a list,
// even an empty one, because Evaluate indexes here without a bounds check. A behaviour attached
// with layer -1 to a state found in layers 0 and 2 lands in both lists.
void Animator::RebuildBehaviourIndex() {
    behaviourIndex.clear();
    if (!controllerAsset) return;
    behaviourIndex.resize(size_t(controllerAsset->LayerCount()));
    for (int l = 0; l < controllerAsset->LayerCount(); ++l) behaviourIndex[size_t(l)].resize(controllerAsset->Layer(l).states.size());
    for (const Attachment& a : attachments)
        for (int l = 0; l < controllerAsset->LayerCount(); ++l) {
            if (a.layer >= 0 && a.layer != l) continue;
            const int s = controllerAsset->Layer(l).FindState(a.state);
            if (s >= 0) behaviourIndex[size_t(l)][size_t(s)].push_back(a.behaviour);
        }
}

// With no controller set, the name cannot be checked and the attachment is accepted; it takes
// effect once a controller with such a state is set.
bool Animator::AddStateBehaviour(std::shared_ptr<StateBehaviour> behaviour, std::string_view state, int layer) {
    if (!behaviour) return false;
    if (controllerAsset) {
        bool found = false;
        for (int l = 0; l < controllerAsset->LayerCount(); ++l)
            if ((layer < 0 || layer == l) && controllerAsset->Layer(l).FindState(state) >= 0) found = true;
        if (!found) {
            core::Log::Warning(core::Format("Animator on {0}: no state {1}{2} to attach a behaviour to",
                                            GetSceneObject().Path(), state,
                                            layer >= 0 ? core::Format(" in layer {0}", layer) : std::string()));
            return false;
        }
    }
    attachments.push_back({std::string(state), layer, std::move(behaviour)});
    RebuildBehaviourIndex();
    return true;
}

// Turns a name into an index, or -1 after a warning, so the getters can fall back to 0 or false
// and the setters can do nothing. The verb is part of the warning key for a wrong type, so a bad
// read and a bad write of one parameter are each reported once.
int Animator::Parameter(std::string_view name, ParameterType wanted, const char* verb) const {
    if (!controllerAsset) {
        WarnOnce("no controller", "Animator on " + GetSceneObject().Path() + " has no controller; parameter " +
                                      std::string(name) + " is ignored");
        return -1;
    }
    const int index = params.Find(name);
    if (index < 0) {
        WarnOnce("parameter " + std::string(name), "Animator on " + GetSceneObject().Path() + " has no parameter " + std::string(name));
        return -1;
    }
    const ParameterType type = params.Definition(index).type;
    // A trigger is stored as a bool, which is why GetBool may read it. Writing stays strict:
    // SetBool on a trigger is refused.
    const bool readsBool = wanted == ParameterType::Bool && std::string_view(verb) == "read";
    if (type != wanted && !(readsBool && type == ParameterType::Trigger)) {
        WarnOnce(std::string(verb) + " " + std::string(name),
                 core::Format("Animator on {0}: parameter {1} is a {2}, not a {3}; the {4} is ignored", GetSceneObject().Path(),
                              name, ParameterTypeName(type), ParameterTypeName(wanted), verb));
        return -1;
    }
    return index;
}

// Gives no warning, so it suits code that probes for optional parameters.
bool Animator::HasParameter(std::string_view name) const { return controllerAsset && params.Find(name) >= 0; }

float Animator::GetFloat(std::string_view name) const {
    const int i = Parameter(name, ParameterType::Float, "read");
    return i < 0 ? 0.0f : params.Float(i);
}

void Animator::SetFloat(std::string_view name, float value) {
    const int i = Parameter(name, ParameterType::Float, "write");
    if (i < 0) return;
    if (!std::isfinite(value)) {
        WarnOnce("finite " + std::string(name),
                 core::Format("Animator on {0}: float {1} cannot take {2}; it keeps {3}", GetSceneObject().Path(), name, value,
                              params.Float(i)));
        return;
    }
    params.SetFloat(i, value);
}

int Animator::GetInt(std::string_view name) const {
    const int i = Parameter(name, ParameterType::Int, "read");
    return i < 0 ? 0 : params.Int(i);
}

void Animator::SetInt(std::string_view name, int value) {
    if (const int i = Parameter(name, ParameterType::Int, "write"); i >= 0) params.SetInt(i, value);
}

bool Animator::GetBool(std::string_view name) const {
    const int i = Parameter(name, ParameterType::Bool, "read");
    return i >= 0 && params.Bool(i);
}

void Animator::SetBool(std::string_view name, bool value) {
    if (const int i = Parameter(name, ParameterType::Bool, "write"); i >= 0) params.SetBool(i, value);
}

void Animator::SetTrigger(std::string_view name) {
    if (const int i = Parameter(name, ParameterType::Trigger, "write"); i >= 0) params.SetBool(i, true);
}

void Animator::ResetTrigger(std::string_view name) {
    if (const int i = Parameter(name, ParameterType::Trigger, "write"); i >= 0) params.SetBool(i, false);
}

int Animator::GetLayerIndex(std::string_view layerName) const { return controllerAsset ? controllerAsset->FindLayer(layerName) : -1; }

std::string_view Animator::GetLayerName(int layer) const {
    if (layer < 0 || layer >= LayerCount()) return {};
    return players[size_t(layer)].Definition().name;
}

float Animator::GetLayerWeight(int layer) const {
    if (layer < 0 || layer >= LayerCount()) return 0;
    // The stored weight of layer 0 is ignored: after SetLayerWeight(0, 0.3) this still returns 1.
    return layer == 0 ? 1.0f : players[size_t(layer)].weight;
}

void Animator::SetLayerWeight(int layer, float weight) {
    if (layer < 0 || layer >= LayerCount()) {
        WarnOnce(core::Format("layer {0}", layer),
                 core::Format("Animator on {0} has no layer {1} (it has {2})", GetSceneObject().Path(), layer, LayerCount()));
        return;
    }
    // A weight that is not a number would spread NaN through every bone; it counts as 0.
    players[size_t(layer)].weight = std::isnan(weight) ? 0.0f : std::clamp(weight, 0.0f, 1.0f);
}

// Returns the layer and puts the state's number in stateIndex; when nothing matches, both are -1.
// With layer -1 the lowest layer that has the state wins.
int Animator::ResolveLayer(std::string_view state, int layer, int& stateIndex) const {
    stateIndex = -1;
    if (controllerAsset) {
        for (int l = 0; l < controllerAsset->LayerCount(); ++l) {
            if (layer >= 0 && l != layer) continue;
            stateIndex = controllerAsset->Layer(l).FindState(state);
            if (stateIndex >= 0) return l;
        }
    }
    WarnOnce(core::Format("state {0} {1}", state, layer),
             core::Format("Animator on {0} has no state {1}{2}", GetSceneObject().Path(), state,
                          layer >= 0 ? core::Format(" in layer {0}", layer) : std::string()));
    return -1;
}

// The jump goes through pendingHooks, so any hooks it causes reach the behaviours in the next
// Evaluate, not inside this call.
void Animator::Play(std::string_view state, int layer, float normalizedTime) {
    int s = -1;
    const int l = ResolveLayer(state, layer, s);
    if (l < 0) return;
    players[size_t(l)].Jump(s, std::isfinite(normalizedTime) ? normalizedTime : 0.0, 0, params, pendingHooks);
}

void Animator::CrossFade(std::string_view state, float durationSeconds, int layer, float normalizedTime) {
    int s = -1;
    const int l = ResolveLayer(state, layer, s);
    if (l < 0) return;
    // A negative or non-finite duration becomes 0, which makes the call the same as Play.
    const float fade = std::isfinite(durationSeconds) ? std::max(0.0f, durationSeconds) : 0.0f;
    players[size_t(l)].Jump(s, std::isfinite(normalizedTime) ? normalizedTime : 0.0, fade, params, pendingHooks);
}

AnimatorStateInfo Animator::GetCurrentStateInfo(int layer) const {
    if (layer < 0 || layer >= LayerCount()) return {};
    return players[size_t(layer)].Info(players[size_t(layer)].Current(), params);
}

bool Animator::IsInTransition(int layer) const {
    return layer >= 0 && layer < LayerCount() && players[size_t(layer)].IsFading();
}

std::vector<BoneTransform> Animator::GetModelSpacePose() const {
    return avatarAsset ? avatarAsset->ToModelSpace(pose) : std::vector<BoneTransform>{};
}

// Bones are looked up during Evaluate, so this returns null for every bone until the first
// evaluation after the avatar was set.
core::Transform* Animator::GetBoneTransform(int bone) const {
    if (bone < 0 || size_t(bone) >= boneTransforms.size()) return nullptr;
    return boneTransforms[size_t(bone)].Get();
}

core::Transform* Animator::GetBoneTransform(std::string_view boneName) const {
    return avatarAsset ? GetBoneTransform(avatarAsset->FindBone(boneName)) : nullptr;
}

// Needs an avatar; Evaluate checks for one first. A bone with no matching object keeps an empty
// ref and is not searched for again until something sets bindingDirty.
void Animator::Bind() {
    bindingDirty = false;
    boneTransforms.assign(size_t(avatarAsset->BoneCount()), {});
    int found = 0;
    for (int i = 0; i < avatarAsset->BoneCount(); ++i)
        if (core::Transform* t = BoneSearch::Find(GetTransform(), avatarAsset->GetBone(i).name)) {
            boneTransforms[size_t(i)].Reset(t);
            ++found;
        }
    // A rig that has just some of the bones is accepted silently; the warning is for a model where
    // no name matched at all.
    if (found == 0 && avatarAsset->BoneCount() > 0)
        WarnOnce("no bones", "Animator on " + GetSceneObject().Path() + ": no object below the model is named after a bone of " +
                                 avatarAsset->Name() + " (such as " + avatarAsset->GetBone(0).name + "); only the pose is kept");
}

// Samples one playback of a state into the caller's buffers. For a state without a clip, hasPose
// is false and the pose buffer keeps its old contents, so callers must test the flag before using
// it.
void Animator::SampleState(const LayerPlayer::Playback& playback, const AnimatorLayer& layer, Pose& out, RootMotion& root,
                           std::vector<float>& values, bool& hasPose) {
    const std::vector<int>& drivenIndices = controllerAsset->DrivenParameters();
    // Has one slot per driven parameter, in the order of DrivenParameters(), and is sized before
    // the early return so that callers can index it in either case.
    values.assign(drivenIndices.size(), 0.0f);
    root = {};
    const AnimatorState& state = layer.states[size_t(playback.state)];
    hasPose = bool(state.motion);
    if (!hasPose) return;
    const AnimationClip& clip = *state.motion;
    if (avatarAsset) {
        // The buffer is reused between layers and frames; starting from the rest pose keeps an
        // earlier sample from showing on bones this clip does not move.
        out = rest;
        auto it = trackBones.find(&clip);
        if (it != trackBones.end()) clip.Sample(playback.time, it->second, rest, out);
    }
    // Covers the stretch of time passed in this evaluation, whereas the pose and the curves are
    // read at its end.
    root = clip.RootMotionBetween(playback.previousTime, playback.time);
    // Without a curve for it in this clip, a driven parameter stays at 0, so it is pulled towards
    // 0 as the state gains weight.
    for (size_t k = 0; k < drivenIndices.size(); ++k)
        if (const ParameterCurve* pc = clip.FindParameterCurve(params.Definition(drivenIndices[k]).name))
            values[k] = pc->curve.Evaluate(clip.LocalTime(playback.time));
}

// Gives the layer's result plus its coverage, the share of the layers below that it hides. During
// a fade the outgoing state is sampled into scratch, so out must be a different buffer.
void Animator::SampleLayer(int layer, LayerOutput& out) {
    const LayerPlayer& player = players[size_t(layer)];
    const AnimatorLayer& def = player.Definition();
    bool current = false, previous = false;
    SampleState(player.Current(), def, out.pose, out.root, out.driven, current);
    if (!player.IsFading()) {
        out.coverage = current ? 1.0f : 0.0f;
        return;
    }
    SampleState(player.Fading(), def, scratch.pose, scratch.root, scratch.driven, previous);
    const float f = player.FadeIn();
    // With a clip on both sides the two are blended and the layer stays fully opaque, so nothing
    // below shows through in mid-fade. A driven value going from 2 to 6 at f = 0.25 gives 2 + (6 -
    // 2) * 0.25 = 3.
    if (current && previous) {
        if (avatarAsset) Pose::Blend(scratch.pose, out.pose, f, out.pose);
        out.root = RootMotion::Blend(scratch.root, out.root, f);
        for (size_t k = 0; k < out.driven.size(); ++k) out.driven[k] = scratch.driven[k] + (out.driven[k] - scratch.driven[k]) * f;
        out.coverage = 1;
    } else if (current) {
        out.coverage = f; // fading in over the layers below
    } else if (previous) {
        // Swapping spares a copy of the pose; what is left in scratch is overwritten before it is
        // read again.
        std::swap(out.pose, scratch.pose);
        out.root = scratch.root;
        out.driven = scratch.driven;
        out.coverage = 1 - f; // fading out to the layers below
    } else {
        out.coverage = 0;
    }
}

// Starts from the rest pose, no root motion and zeros, then lays each layer over the result so
// far, so the order of the layers matters. A layer of weight 0.5 that is 0.4 faded in counts with
// e = 0.2: a driven value of 10 below and 20 in the layer gives 12.
void Animator::Mix() {
    pose = rest;
    rootMotion = {};
    driven.assign(controllerAsset->DrivenParameters().size(), 0.0f);
    for (int i = 0; i < LayerCount(); ++i) {
        const float w = GetLayerWeight(i);
        // A layer of weight 0 is not sampled, but Evaluate still advances its clock and its
        // transitions.
        if (w <= 0) continue;
        SampleLayer(i, layerOut);
        const float e = w * layerOut.coverage;
        if (e <= 0) continue;
        if (avatarAsset) Pose::Blend(pose, layerOut.pose, e, pose);
        rootMotion = RootMotion::Blend(rootMotion, layerOut.root, e);
        for (size_t k = 0; k < driven.size(); ++k) driven[k] += (layerOut.driven[k] - driven[k]) * e;
    }
}

// Works out the world step and turn, and moves the model if applyRootMotion is set. With a scale
// of 0.5 and no rotation, a clip step of 0.05 becomes 0.025; over a dt of 0.02 that is a velocity
// of 1.25.
void Animator::ApplyRootMotion(float dt) {
    core::Transform& t = GetTransform();
    const core::Vec3 local = rootMotion.position * t.LossyScale();
    deltaPosition = t.Rotation() * local;
    deltaRotation = glm::angleAxis(rootMotion.yaw * core::DEG2RAD, core::Vec3(0, 1, 0));
    // This is frame time, not time multiplied by speed, so a doubled speed shows up as a doubled
    // velocity. A zero dt gives zero instead of a division by zero.
    velocity = dt > 0 ? deltaPosition / dt : core::Vec3(0);
    if (!applyRootMotion) return;
    if (deltaPosition != core::Vec3(0)) t.SetPosition(t.Position() + deltaPosition);
    // Multiplying on the right turns the model about its own up axis. Normalising keeps rounding
    // errors from building up over many frames.
    if (rootMotion.yaw != 0) t.SetRotation(glm::normalize(t.Rotation() * deltaRotation));
}

void Animator::Evaluate(float dt) {
    // The flag stays set while callbacks run, so an Evaluate called from a hook or event returns
    // at once instead of nesting.
    if (evaluating || !controllerAsset) return;
    evaluating = true;
    // Holds the clips (and the names the hooks see) even if a hook swaps the controller.
    const std::shared_ptr<const AnimatorController> keep = controllerAsset;
    const uint64_t gen = generation;
    if (!std::isfinite(dt) || dt < 0) dt = 0;
    // A negative speed passes through and makes the step negative; one that is not finite holds
    // the clocks still.
    const double step = double(dt) * (std::isfinite(speed) ? speed : 0.0f);
    if (avatarAsset && bindingDirty) Bind();

    std::vector<LayerPlayer::Hook> hooks;
    // Hooks queued by calls since the last evaluation come ahead of this one's. The swap also
    // empties the member, so what a callback queues during delivery waits for the next evaluation.
    hooks.swap(pendingHooks);
    for (int i = 0; i < LayerCount(); ++i) {
        LayerPlayer& player = players[size_t(i)];
        const int leader = player.Definition().syncedLayer;
        player.Advance(step, params, leader >= 0);
        // Layers run in ascending order, so a leader with a lower index has already advanced and
        // tried its transitions for this frame.
        if (leader >= 0) player.Follow(players[size_t(leader)]);
        player.TryTransition(params, hooks);
        // Read after the transition attempt, so the update hook goes to the state the layer is in
        // now. The number is used as an index unchecked, which requires every layer to have a
        // current state.
        const int state = player.Current().state;
        if (!behaviourIndex[size_t(i)][size_t(state)].empty()) player.AddUpdateHook(params, hooks);
    }

    // Must wait until all players have moved, since it samples them at their new times.
    Mix();
    for (size_t i = 0; i < boneTransforms.size() && int(i) < pose.BoneCount(); ++i) {
        core::Ref<core::Transform>& bone = boneTransforms[i];
        if (core::Transform* t = bone.Get()) {
            t->SetLocalPosition(pose[int(i)].position);
            // A ref that is empty but still has a token was bound once and lost its object. A bone
            // that was never found has no token, so it does not cause a new search each frame.
            t->SetLocalRotation(pose[int(i)].rotation);
        } else if (bone.Token()) {
            bindingDirty = true; // the bone object went away: look again next time
        }
    }
    ApplyRootMotion(dt);
    const std::vector<int>& drivenIndices = controllerAsset->DrivenParameters();
    // Written after the transitions were tried, so conditions see these curve values in the next
    // evaluation. A value set by SetFloat on a driven parameter is overwritten here.
    for (size_t k = 0; k < drivenIndices.size(); ++k) params.SetFloat(drivenIndices[k], driven[k]);

    // Events are gathered from all layers before any callback runs, because a callback may change
    // the players. The pointers lead into clips that `keep` holds alive.
    std::vector<std::pair<const AnimationEvent*, const AnimationClip*>> events;
    std::vector<const AnimationEvent*> passed;
    for (int i = 0; i < LayerCount(); ++i) {
        LayerPlayer& player = players[size_t(i)];
        const LayerPlayer::Playback& p = player.Current();
        const AnimatorState& state = player.Definition().states[size_t(p.state)];
        // Just the current state is looked at: a state that is fading out sends no events, nor
        // does a layer of weight 0.
        if (GetLayerWeight(i) > 0 && state.motion && !state.motion->events.empty()) {
            passed.clear();
            const AnimationClip& clip = *state.motion;
            ClipEvents::Collect(clip.events, clip.length, clip.loop ? WrapMode::Loop : WrapMode::Once, p.previousTime, p.time,
                                p.fresh, passed);
            for (const AnimationEvent* e : passed) events.emplace_back(e, &clip);
        }
        // Done for silent layers too, and after the sampling and the event search have read the
        // playback's previousTime and fresh.
        player.EndEvaluation();
    }

    // Hooks go out before clip events, and both find the new pose, root motion and driven
    // parameters in place.
    DispatchHooks(hooks, gen);
    for (auto& [event, clip] : events) {
        // A hook or an earlier event replaced the controller, so the remaining events of the old
        // one are dropped.
        if (generation != gen) break;
        const std::string source = "Animator on " + GetSceneObject().Path() + ", clip " + clip->name;
        if (EventSender::Send(GetSceneObject(), *event, source) == 0)
            WarnOnce("event " + event->function, source + ": no component takes the event " + event->function);
    }
    evaluating = false;
}

// Delivers hooks in the order they were queued. The generation is compared before each hook, not
// before each behaviour, so a swap made by one behaviour still lets the others on the same hook
// run.
void Animator::DispatchHooks(const std::vector<LayerPlayer::Hook>& hooks, uint64_t gen) {
    for (const LayerPlayer::Hook& h : hooks) {
        if (generation != gen) return;
        if (h.layer < 0 || size_t(h.layer) >= behaviourIndex.size() || h.info.stateIndex < 0) continue;
        const auto& perState = behaviourIndex[size_t(h.layer)];
        if (size_t(h.info.stateIndex) >= perState.size()) continue;
        // Copied because a behaviour may call AddStateBehaviour or SetController, which rebuild
        // the index and would destroy the list being walked. The shared pointers in the copy also
        // keep the behaviours alive.
        const std::vector<std::shared_ptr<StateBehaviour>> list = perState[size_t(h.info.stateIndex)];
        for (const auto& b : list) {
            switch (h.kind) {
            case LayerPlayer::Hook::Kind::Enter: b->OnStateEnter(*this, h.info, h.layer); break;
            case LayerPlayer::Hook::Kind::Update: b->OnStateUpdate(*this, h.info, h.layer); break;
            case LayerPlayer::Hook::Kind::Exit: b->OnStateExit(*this, h.info, h.layer); break;
            }
        }
    }
}

} // namespace lurch::engine::animation
