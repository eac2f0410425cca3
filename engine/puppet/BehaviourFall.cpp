/*
 * Swings a puppet's arms in circles while it moves fast enough. Reaching the Dead state enables
 * the component; each pre-step then advances one shared phase and turns it into target overrides
 * for the two arms, half a turn apart.
 */
#include "engine/puppet/BehaviourFall.h"

#include <algorithm>

#include "engine/puppet/Puppet.h"

namespace lurch::engine::puppet {

using core::Quat;
using core::Vec3;

void BehaviourFall::Describe(core::TypeBuilder<BehaviourFall>& t) {
    t.Base<PuppetBehaviour>();
    t.Field("leftArm", &BehaviourFall::leftArm)
        .Field("rightArm", &BehaviourFall::rightArm)
        .Field("windmillSpeed", &BehaviourFall::windmillSpeed)
        .Field("windmillSpread", &BehaviourFall::windmillSpread)
        .Field("windmillWeight", &BehaviourFall::windmillWeight)
        .Field("windmillStrength", &BehaviourFall::windmillStrength)
        .Field("windmillMinSpeed", &BehaviourFall::windmillMinSpeed);
}

void BehaviourFall::OnEnable() { phase = 0; }

void BehaviourFall::OnPuppetStateChanged(PuppetState, PuppetState to) {
    if (to == PuppetState::Dead) SetEnabled(true);
}

void BehaviourFall::Windmill(int muscle, float angle, float side) {
    Puppet& p = *GetPuppet();
    const int parent = p.muscles[size_t(muscle)].parent;
    if (parent < 0) return;
    // The arm's animated pose in its parent's frame, turned about the parent's side axis and
    // spread away from the body: `side` +1 swings the tip towards his left (-X), -1 to his right.
    const Quat parentTarget = p.Target(parent).rotation;
    // Undoing the parent's rotation leaves the arm's rotation relative to it.
    const Quat local = glm::inverse(parentTarget) * p.Target(muscle).rotation;
    // The root's axes in the parent's frame, so the circle follows the body's facing whatever way
    // the parent bone's own axes point.
    const Vec3 across = p.targetRoot ? glm::inverse(parentTarget) * p.targetRoot->Right() : Vec3(1, 0, 0);
    const Vec3 front = p.targetRoot ? glm::inverse(parentTarget) * p.targetRoot->Forward() : Vec3(0, 0, 1);
    const Quat spread = glm::angleAxis(side * windmillSpread * core::DEG2RAD, front);
    const Quat circle = glm::angleAxis(angle, across);
    // Applied right to left: the animated pose, the spread, then the circle.
    p.SetLocalTargetOverride(muscle, circle * spread * local, windmillWeight);
    if (windmillWeight > 0) p.RaiseStepMuscle(muscle, windmillStrength);
}

void BehaviourFall::OnPreStep(float dt) {
    Puppet* p = GetPuppet();
    if (!p || !p->IsReady()) return;
    // -2 means not looked up yet; other negative values mean an arm to skip.
    if (left == -2) {
        left = p->MuscleIndex(leftArm);
        right = p->MuscleIndex(rightArm);
    }
    // Below the minimum speed the phase holds, so the swing resumes where it stopped.
    if (p->AverageSpeed() < windmillMinSpeed) return;
    // The phase is in radians: a speed of 6 at dt 0.02 adds 0.12.
    phase += windmillSpeed * dt;
    if (left >= 0) Windmill(left, -phase, 1); // a negative turn about X swings an arm forward
    if (right >= 0) Windmill(right, -phase + core::DEG2RAD * 180, -1);
}

} // namespace lurch::engine::puppet
