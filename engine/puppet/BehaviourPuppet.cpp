/*
 * Runs a ragdoll's balance as a three-state machine stepped by OnPreStep. Contacts and hits end in
 * Unpin, which lowers the pin multipliers; OnPreStep lets them grow back, compares the bodies with
 * their targets and decides when to fall, get up or call the get-up done. Once the puppet is
 * ready, state changes go through Enter, which restarts the timers that the fades and ramps are
 * computed from, while its callers switch the fall behaviour and raise the events. The belly and
 * head axes are measured on the first ready step; the tilt test and the get-up rely on them.
 */
#include "engine/puppet/BehaviourPuppet.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Physics.h"
#include "engine/puppet/BehaviourFall.h"
#include "engine/puppet/Puppet.h"
#include "engine/puppet/PuppetLog.h"
#include "engine/puppet/StablePd.h"

namespace lurch::engine::puppet {

using core::Quat;
using core::Vec3;

namespace {

constexpr int STRAYING_STEPS = 2;     // one bad step is a bump, two are a fall
constexpr float GROUND_RAY = 3;       // how far below the hips the ground is looked for (m)
constexpr float GROUND_CLEARANCE = 0.005f;
constexpr float HIPS_PIN_SLOWER = 1.5f; // the hips' pin comes back this much slower than the limbs'

const char* StateName(BehaviourPuppet::State s) {
    switch (s) {
    case BehaviourPuppet::State::Puppet: return "Puppet";
    case BehaviourPuppet::State::Unpinned: return "Unpinned";
    case BehaviourPuppet::State::GetUp: return "GetUp";
    }
    return "?";
}

// A duration of zero or less counts as finished, which also avoids dividing by zero. Ramp(0.2,
// 0.8) gives 0.25.
float Ramp(float t, float duration) { return duration > 0 ? std::clamp(t / duration, 0.0f, 1.0f) : 1.0f; }

} // namespace

void BehaviourPuppet::Describe(core::TypeBuilder<BehaviourPuppet>& t) {
    t.Base<PuppetBehaviour>();
    t.Field("collisionLayers", &BehaviourPuppet::collisionLayers)
        .Field("collisionThreshold", &BehaviourPuppet::collisionThreshold)
        .Field("collisionResistance", &BehaviourPuppet::collisionResistance)
        .Field("unpinParents", &BehaviourPuppet::unpinParents)
        .Field("unpinChildren", &BehaviourPuppet::unpinChildren)
        .Field("regainPinSpeed", &BehaviourPuppet::regainPinSpeed)
        .Field("loseBalanceHipsDistance", &BehaviourPuppet::loseBalanceHipsDistance)
        .Field("loseBalanceHeadDistance", &BehaviourPuppet::loseBalanceHeadDistance)
        .Field("loseBalanceTilt", &BehaviourPuppet::loseBalanceTilt)
        .Field("loseBalancePin", &BehaviourPuppet::loseBalancePin)
        .Field("unpinnedPinFadeTime", &BehaviourPuppet::unpinnedPinFadeTime)
        .Field("fallMuscleWeight", &BehaviourPuppet::fallMuscleWeight)
        .Field("fallMuscleWeightPerSpeed", &BehaviourPuppet::fallMuscleWeightPerSpeed)
        .Field("fallMuscleWeightMax", &BehaviourPuppet::fallMuscleWeightMax)
        .Field("minUnpinnedTime", &BehaviourPuppet::minUnpinnedTime)
        .Field("restSpeed", &BehaviourPuppet::restSpeed)
        .Field("restTime", &BehaviourPuppet::restTime)
        .Field("restHipsHeight", &BehaviourPuppet::restHipsHeight)
        .Field("maxUnpinnedTime", &BehaviourPuppet::maxUnpinnedTime)
        .Field("animator", &BehaviourPuppet::animator)
        .Field("getUpFrontState", &BehaviourPuppet::getUpFrontState)
        .Field("getUpBackState", &BehaviourPuppet::getUpBackState)
        .Field("getUpCancelState", &BehaviourPuppet::getUpCancelState)
        .Field("getUpLayer", &BehaviourPuppet::getUpLayer)
        .Field("frontHeadForward", &BehaviourPuppet::frontHeadForward)
        .Field("backHeadForward", &BehaviourPuppet::backHeadForward)
        .Field("getUpBlendTime", &BehaviourPuppet::getUpBlendTime)
        .Field("getUpMuscleTime", &BehaviourPuppet::getUpMuscleTime)
        .Field("getUpPinTime", &BehaviourPuppet::getUpPinTime)
        .Field("regainDistance", &BehaviourPuppet::regainDistance)
        .Field("maxGetUpTime", &BehaviourPuppet::maxGetUpTime)
        .Field("fall", &BehaviourPuppet::fall)
        .Field("onLoseBalance", &BehaviourPuppet::onLoseBalance)
        .Field("onRegainBalance", &BehaviourPuppet::onRegainBalance)
        .Field("logStateChanges", &BehaviourPuppet::logStateChanges);
}

// A reference that is already set wins, then the component's own object, then the puppet's. A
// puppet already dead here goes through Enter alone, so no onLoseBalance is raised.
void BehaviourPuppet::Start() {
    if (!fall) fall = GetSceneObject().GetComponent<BehaviourFall>();
    if (!fall && GetPuppet()) fall = GetPuppet()->GetSceneObject().GetComponent<BehaviourFall>();
    if (Puppet* p = GetPuppet(); p && !p->IsAlive() && state == State::Puppet) Enter(State::Unpinned);
}

// The ground rays start at the hips, so the hips' layer is masked out to keep them from hitting
// that body; other objects on that layer stop counting as ground too. A layer outside 0 to 31
// cannot be shifted, so all layers are searched then.
uint32_t BehaviourPuppet::GroundMask() const {
    const Puppet* p = GetPuppet();
    const physics::Rigidbody* hips = p && p->MuscleCount() ? p->Body(0) : nullptr;
    const int layer = hips ? hips->GetSceneObject().Layer() : -1;
    return layer >= 0 && layer < 32 ? ~(1u << layer) : physics::Physics::ALL_LAYERS;
}

// Timers and the straying count restart even when the same state is entered again. The log line
// must come first, while the old state is still known.
void BehaviourPuppet::Enter(State next) {
    if (logStateChanges && next != state)
        core::Log::Info(core::Format("{0}: balance {1} -> {2} at {3} s", GetSceneObject().Path(), StateName(state),
                                     StateName(next), PuppetLog::Seconds(GetRuntime().GetTime().time)));
    state = next;
    stateTime = 0;
    stillTime = 0;
    strayingSteps = 0;
}

void BehaviourPuppet::SetFall(bool on) {
    if (BehaviourFall* f = fall.Get()) f->SetEnabled(on);
}

// The old state is read before Enter overwrites it, so a body that was already off balance or
// getting up raises no second onLoseBalance. The event comes last: listeners already find the
// state Unpinned.
void BehaviourPuppet::LoseBalance() {
    const bool wasBalanced = state == State::Puppet;
    Enter(State::Unpinned);
    SetFall(true);
    if (wasBalanced) onLoseBalance.Invoke();
}

void BehaviourPuppet::RegainBalance() {
    Enter(State::Puppet);
    SetFall(false);
    onRegainBalance.Invoke();
}

void BehaviourPuppet::SetState(State value) {
    Puppet* p = GetPuppet();
    if (value == state) return;
    // Until the puppet is ready the value is only stored: no events, no timer reset, no change to
    // the fall.
    if (!p || !p->IsReady()) {
        state = value;
        return;
    }
    switch (value) {
    case State::Puppet:
        // Pins are filled first, since hips left under loseBalancePin would count as straying on
        // the next steps and could tip the body over again.
        for (int i = 0; i < p->MuscleCount(); ++i) p->SetPinMultiplier(i, 1);
        CancelGetUpClip();
        RegainBalance();
        break;
    case State::Unpinned: LoseBalance(); break;
    case State::GetUp: BeginGetUp(); break;
    }
}

// Death uses Enter and not LoseBalance, so it raises no onLoseBalance. A change to any other state
// starts a get-up at once, skipping the rest test and minUnpinnedTime.
void BehaviourPuppet::OnPuppetStateChanged(PuppetState, PuppetState to) {
    if (to == PuppetState::Dead) {
        CancelGetUpClip(); // a dead body does not finish getting up, nor say it did
        SetFall(true);
        if (state != State::Unpinned) Enter(State::Unpinned);
    } else if (Puppet* p = GetPuppet(); p && p->IsReady()) {
        BeginGetUp();
    }
}

bool BehaviourPuppet::StraysFromTarget() const {
    const Puppet& p = *GetPuppet();
    const physics::Rigidbody* hips = p.Body(0);
    if (!hips) return false;
    if (p.PinMultiplier(0) < loseBalancePin) return true;
    const MuscleTarget& ht = p.Target(0);
    if (glm::length(hips->Position() - ht.position) > loseBalanceHipsDistance) return true;
    if (headMuscle > 0)
        if (const physics::Rigidbody* head = p.Body(headMuscle))
            if (glm::length(head->Position() - p.Target(headMuscle).position) > loseBalanceHeadDistance) return true;
    // Both axes have length 1, so the dot product is the cosine of the angle between them: at 55
    // degrees the limit is about 0.574, and smaller means more tilt. Turning about the head axis
    // itself does not count.
    const float tilt = glm::dot(hips->Rotation() * headAxis, ht.rotation * headAxis);
    return tilt < std::cos(loseBalanceTilt * core::DEG2RAD);
}

bool BehaviourPuppet::AtRest() {
    const Puppet& p = *GetPuppet();
    if (stateTime < minUnpinnedTime) return false;
    const physics::Rigidbody* hips = p.Body(0);
    if (!hips) return false;
    physics::RaycastHit hit;
    // The ray is only restHipsHeight long, so a miss means the hips are too high or have no ground
    // below them.
    const bool low = physics::Physics::Raycast(hips->Position(), Vec3(0, -1, 0), hit, restHipsHeight, GroundMask(),
                                               physics::QueryTriggerInteraction::Ignore);
    return low && p.AverageSpeed() < restSpeed;
}

// Without an animator this stays false, and only hips close to their target can complete the
// get-up. Otherwise the clip is over when its layer shows neither get-up state.
bool BehaviourPuppet::GetUpClipOver() const {
    const animation::Animator* a = animator.Get();
    if (!a || stateTime < getUpBlendTime) return false;
    if (playingLayer < 0) return true; // the animator has no such state: nothing to wait for
    const animation::AnimatorStateInfo info = a->GetCurrentStateInfo(playingLayer);
    return !info.IsName(getUpFrontState) && !info.IsName(getUpBackState);
}

// Cuts the clip only while its layer still shows a get-up state; a layer that has moved on is left
// alone.
void BehaviourPuppet::CancelGetUpClip() {
    animation::Animator* a = animator.Get();
    if (!a || playingLayer < 0 || playingLayer >= a->LayerCount()) return;
    const animation::AnimatorStateInfo info = a->GetCurrentStateInfo(playingLayer);
    if (info.IsName(getUpFrontState) || info.IsName(getUpBackState)) a->Play(getUpCancelState, playingLayer, 0);
}

// The target character is moved to the hips first, then the clip starts there and the targets are
// blended from the lying pose; Enter comes last, so the ramps start from zero. Without hips
// nothing changes, not even the state.
void BehaviourPuppet::BeginGetUp() {
    Puppet& p = *GetPuppet();
    const physics::Rigidbody* hips = p.Body(0);
    if (!hips) return;
    const Vec3 at = hips->Position();
    const Quat q = hips->Rotation();
    const bool faceDown = (q * bellyAxis).y < 0;
    const Vec3 head = q * headAxis;
    Vec3 forward(head.x, 0, head.z);
    // The head axis has length 1, so a flat part under 0.1 means it points within about 6 degrees
    // of straight up or down and gives no usable heading.
    if (glm::length(forward) < 0.1f) { // sitting or standing: face the way the belly does
        const Vec3 belly = q * bellyAxis;
        forward = Vec3(belly.x, 0, belly.z);
    } else if (!(faceDown ? frontHeadForward : backHeadForward)) {
        forward = -forward;
    }
    Quat heading = p.targetRoot ? p.targetRoot->Rotation() : core::IdentityQuat();
    // With the defaults, a body face up with its head towards +X has forward flipped to (-1, 0,
    // 0); atan2(-1, 0) is -90 degrees, which turns the character's +Z towards the feet.
    if (glm::length(forward) > 1e-3f) heading = glm::angleAxis(std::atan2(forward.x, forward.z), Vec3(0, 1, 0));
    float y = p.targetRoot ? p.targetRoot->Position().y : at.y;
    physics::RaycastHit hit;
    if (physics::Physics::Raycast(at, Vec3(0, -1, 0), hit, GROUND_RAY, GroundMask(), physics::QueryTriggerInteraction::Ignore))
        y = hit.point.y + GROUND_CLEARANCE;
    p.MoveTarget(Vec3(at.x, y, at.z), heading);
    playingLayer = -1;
    if (animation::Animator* a = animator.Get()) {
        const std::string& clip = faceDown ? getUpFrontState : getUpBackState;
        a->Play(clip, getUpLayer, 0);
        // Finds the layer that took the clip, the last one if several show it. If none does,
        // playingLayer stays -1 and GetUpClipOver stops waiting after the blend time.
        for (int layer = 0; layer < a->LayerCount(); ++layer)
            if (a->GetCurrentStateInfo(layer).IsName(clip)) playingLayer = layer;
    }
    p.BlendTargetsFromRagdoll(getUpBlendTime);
    lastFaceDown = faceDown;
    SetFall(false);
    Enter(State::GetUp);
}

void BehaviourPuppet::OnPreStep(float dt) {
    Puppet* owner = GetPuppet();
    if (!owner || !owner->IsReady()) return;
    Puppet& p = *owner;
    const int n = p.MuscleCount();
    // Runs once and takes the targets of this moment as the standing pose. Kept in the hips' own
    // frame, the axes can later be turned by the hips' rotation to tell where belly and head
    // point.
    if (!started) {
        started = true;
        // From the standing pose: the belly faces the character's forward, the head its up.
        const Quat hips = p.Target(0).rotation;
        if (p.targetRoot) {
            bellyAxis = glm::normalize(glm::inverse(hips) * p.targetRoot->Forward());
            headAxis = glm::normalize(glm::inverse(hips) * p.targetRoot->Up());
        }
        // The muscle with the highest target is taken for the head; index 0 is skipped because it
        // is the hips.
        float top = -1e30f;
        for (int i = 1; i < n; ++i)
            if (p.Target(i).position.y > top) {
                top = p.Target(i).position.y;
                headMuscle = i;
            }
    }
    stateTime += dt;
    auto regainPins = [&] {
        for (int i = 0; i < n; ++i) p.SetPinMultiplier(i, p.PinMultiplier(i) + regainPinSpeed * dt);
    };
    // With the defaults this is 0.05 at rest and 0.35 at 3 m/s, and reaches the cap of 0.8 at 7.5
    // m/s.
    const float limp = std::clamp(fallMuscleWeight + fallMuscleWeightPerSpeed * p.AverageSpeed(), 0.0f, fallMuscleWeightMax);
    switch (state) {
    case State::Puppet:
        regainPins();
        strayingSteps = StraysFromTarget() ? strayingSteps + 1 : 0;
        if (strayingSteps >= STRAYING_STEPS) LoseBalance();
        break;
    case State::Unpinned: {
        // Worked out afresh from stateTime on each step: 0.05 s into a fade of 0.15 s leaves about
        // 0.67. The multipliers do not regrow in this state.
        const float fade = unpinnedPinFadeTime > 0 ? std::max(0.0f, 1 - stateTime / unpinnedPinFadeTime) : 0.0f;
        for (int i = 0; i < n; ++i) {
            p.ScaleStepPin(i, fade);
            p.ScaleStepMuscle(i, limp);
        }
        stillTime = AtRest() ? stillTime + dt : 0;
        // Down long enough, slow bodies will do: what he lies against may nudge him on every
        // step, or hide the ground from the rest test. One still falling stays down.
        if (stillTime >= restTime || (stateTime >= maxUnpinnedTime && p.AverageSpeed() < restSpeed)) BeginGetUp();
        break;
    }
    case State::GetUp: {
        regainPins();
        const float limbs = Ramp(stateTime, getUpPinTime);
        // With getUpPinTime at 0.8 the limbs are fully pinned after 0.8 s and the hips after 1.2
        // s; the 0.9 needed to finish comes at about 1.08 s.
        const float hipsPin = Ramp(stateTime, getUpPinTime * HIPS_PIN_SLOWER);
        const float muscles = glm::mix(limp, 1.0f, Ramp(stateTime, getUpMuscleTime));
        for (int i = 0; i < n; ++i) {
            p.ScaleStepPin(i, i == 0 ? hipsPin : limbs);
            p.ScaleStepMuscle(i, muscles);
        }
        const bool pinned = hipsPin >= 0.9f;
        const physics::Rigidbody* hips = p.Body(0);
        const bool hipsHome = hips && glm::length(hips->Position() - p.Target(0).position) <= regainDistance;
        // The targets start from the lying pose, so the hips can be near theirs from the outset;
        // waiting for the pin keeps that from ending the get-up early.
        if (pinned && (hipsHome || GetUpClipOver())) {
            RegainBalance();
            break;
        }
        // Straying counts only once the hips' ramp is complete, because a weaker pin lets the body
        // lag behind its targets.
        strayingSteps = hipsPin >= 1 && StraysFromTarget() ? strayingSteps + 1 : 0;
        if (strayingSteps >= STRAYING_STEPS || stateTime > maxGetUpTime) {
            Enter(State::Unpinned); // down again: still the same fall
            SetFall(true);
        }
        break;
    }
    }
}

void BehaviourPuppet::Unpin(int muscle, float amount) {
    Puppet& p = *GetPuppet();
    // The negated comparisons turn away NaN along with zero and negative values.
    if (!(collisionResistance > 0) || !(amount > 0)) return;
    // The hit body loses the most; the loss spreads through the skeleton, shrinking by
    // `unpinParents` for every step towards the hips and `unpinChildren` for every step away.
    const int n = p.MuscleCount();
    std::vector<float> loss(size_t(n), 0);
    std::vector<int> queue{muscle};
    loss[size_t(muscle)] = amount / collisionResistance;
    // Breadth-first from the hit body; one that already has a loss is not visited again, so the
    // walk ends whatever the factors. With the defaults an amount of 1.5 costs the hit body 1, its
    // parent and children 0.5, and bodies two links away 0.25.
    for (size_t q = 0; q < queue.size(); ++q) {
        const int at = queue[q];
        const float here = loss[size_t(at)];
        auto spread = [&](int to, float factor) {
            if (to < 0 || loss[size_t(to)] > 0 || to == muscle) return;
            loss[size_t(to)] = here * factor;
            if (loss[size_t(to)] > 1e-3f) queue.push_back(to);
        };
        spread(p.muscles[size_t(at)].parent, unpinParents);
        for (int child : p.ChildrenOf(at)) spread(child, unpinChildren);
    }
    for (int i = 0; i < n; ++i)
        if (loss[size_t(i)] > 0) p.SetPinMultiplier(i, p.PinMultiplier(i) - loss[size_t(i)]);
    if (state == State::Unpinned) stillTime = 0;
}

void BehaviourPuppet::OnMuscleCollision(int muscle, const core::Collision& collision) {
    Puppet* p = GetPuppet();
    if (!p || !p->IsReady() || !p->IsAlive() || !collision.sceneObject) return;
    const int layer = collision.sceneObject->Layer();
    if (layer < 0 || layer > 31 || !((collisionLayers >> layer) & 1u)) return;
    const physics::Rigidbody* body = p->Body(muscle);
    if (!body) return;
    // Impulse over mass is the change in speed, so the threshold means the same for light and
    // heavy bodies. A change of 2 m/s leaves 1.5 above the default threshold, a full loss of 1 in
    // Unpin; below the threshold the amount is negative and ignored.
    const float speedChange = glm::length(collision.impulse) / body->SimulatedMass();
    if (std::isfinite(speedChange)) Unpin(muscle, speedChange - collisionThreshold);
}

// The layer mask and collisionThreshold do not apply here, but Unpin still divides the amount by
// collisionResistance.
void BehaviourPuppet::OnMuscleHit(int muscle, float unpin) {
    Puppet* p = GetPuppet();
    if (p && p->IsReady() && p->IsAlive()) Unpin(muscle, unpin);
}

} // namespace lurch::engine::puppet
