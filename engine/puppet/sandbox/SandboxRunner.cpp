/*
 * Runs one sandbox character: gaits, steering, killing and reviving, putting him back after he
 * leaves the world, and a camera that trails his root body. Start finds the animator here and the
 * puppet through the rig above, and the per-frame code works with those. Scripted times and keys
 * end in the same gait and life calls, so a scene can play unattended or be driven by hand. The
 * puppet's event only notes a time, and the next update acts on it; a negative time means nothing
 * is waiting.
 */
#include "engine/puppet/sandbox/SandboxRunner.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/HumanoidController.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/puppet/BehaviourPuppet.h"
#include "engine/puppet/Puppet.h"
#include "engine/puppet/PropHolder.h"
#include "engine/puppet/PuppetLog.h"
#include "engine/puppet/RagdollRig.h"

namespace lurch::engine::puppet::sandbox {

using animation::HumanoidController;
using input::Input;
using input::Key;

void SandboxRunner::Describe(core::TypeBuilder<SandboxRunner>& t) {
    t.Field("respawnPoint", &SandboxRunner::respawnPoint)
        .Field("cameraRig", &SandboxRunner::cameraRig)
        .Field("steerTowards", &SandboxRunner::steerTowards)
        .Field("hat", &SandboxRunner::hat)
        .Field("cameraOffset", &SandboxRunner::cameraOffset)
        .Field("turnSpeed", &SandboxRunner::turnSpeed)
        .Field("walkAt", &SandboxRunner::walkAt)
        .Field("runAt", &SandboxRunner::runAt)
        .Field("killAt", &SandboxRunner::killAt)
        .Field("respawnAt", &SandboxRunner::respawnAt)
        .Method("OnRegainBalance_AnimEvent", &SandboxRunner::OnRegainBalance_AnimEvent);
}

void SandboxRunner::Start() {
    animator = GetSceneObject().GetComponent<animation::Animator>();
    // Without a rig above, the puppet stays unset and the check below logs it.
    if (const RagdollRig* rig = GetSceneObject().GetComponentInParent<RagdollRig>()) {
        const RagdollParts parts = rig->Parts();
        puppet = parts.puppet;
        balance = parts.balance;
        if (parts.hat && hat) parts.hat->SetCurrentProp(hat.Get());
    }
    if (!animator || !puppet) {
        core::Log::Error("SandboxRunner on " + GetSceneObject().Path() + ": needs an Animator here and a RagdollRig above");
        return;
    }
    // Put back on the next frame, not inside the puppet's physics step.
    leftWorldListener = puppet->onLeftWorld.AddListener([self = core::Ref<SandboxRunner>(this)] {
        // Holds a Ref to itself rather than a bare pointer, so a call after this runner is gone
        // does nothing. Only the first time is kept until Update has dealt with it.
        if (SandboxRunner* r = self.Get(); r && r->leftWorldAt < 0) r->leftWorldAt = r->GetRuntime().GetTime().time;
    });
}

void SandboxRunner::OnDestroy() {
    // The puppet may be gone first, so it is looked up again before the listener is removed.
    if (Puppet* p = puppet.Get(); p && leftWorldListener) p->onLeftWorld.RemoveListener(leftWorldListener);
    leftWorldListener = 0;
}

void SandboxRunner::BringBack() {
    Puppet* p = puppet.Get();
    const double at = leftWorldAt;
    // Cleared before the early returns, so one departure is handled once even when there is
    // nowhere to put him.
    leftWorldAt = -1;
    if (!p) return;
    const core::Transform* point = respawnPoint.Get();
    if (!point) {
        core::Log::Warning(core::Format("SandboxRunner on {0}: left the world at {1} s and there is no respawnPoint to put him "
                                        "back at",
                                        GetSceneObject().Path(), PuppetLog::Seconds(at)));
        return;
    }
    p->Teleport(point->Position(), point->Rotation());
    // Alive, he stands there at once; dead, he lies there until set alive.
    if (p->IsAlive() && balance) balance->SetState(BehaviourPuppet::State::Puppet);
    core::Log::Info(core::Format("{0}: left the world at {1} s; put back at {2} at {3} s", GetSceneObject().Path(),
                                 PuppetLog::Seconds(at), point->GetSceneObject().Path(),
                                 PuppetLog::Seconds(GetRuntime().GetTime().time)));
}

void SandboxRunner::SetGait(bool walk, bool run) {
    if (!animator) return;
    // Exactly one of the three flags ends up true; run beats walk, so SetGait(true, true) sets
    // only the run state.
    animator->SetBool(HumanoidController::IDLE_STATE, !walk && !run);
    animator->SetBool(HumanoidController::WALK_STATE, walk && !run);
    animator->SetBool(HumanoidController::RUN_STATE, run);
}

void SandboxRunner::ToggleLife() {
    Puppet* p = puppet.Get();
    if (!p) return;
    if (p->IsAlive()) {
        p->Kill();
        return;
    }
    // Life comes back before the move, and without a respawn point he is not moved at all.
    p->SetState(PuppetState::Alive);
    if (const core::Transform* at = respawnPoint.Get()) p->Teleport(at->Position(), at->Rotation());
}

void SandboxRunner::Update() {
    const float dt = core::Time::DeltaTime();
    clock += dt;
    if (leftWorldAt >= 0) BringBack();
    // True once, in the first frame at or past the given time; a negative time switches the event
    // off.
    auto due = [&](float at, bool& done) {
        if (done || at < 0 || clock < at) return false;
        done = true;
        return true;
    };
    if (due(walkAt, scriptedWalk)) SetGait(true, false);
    if (due(runAt, scriptedRun)) {
        running = true;
        SetGait(true, true);
    }
    // The scripted time is used up even if he is already dead, because due runs first.
    if (due(killAt, scriptedKill) && puppet && puppet->IsAlive()) ToggleLife();
    if (due(respawnAt, scriptedRespawn) && puppet && !puppet->IsAlive()) ToggleLife();

    if (Input::GetKeyDown(Key::Up) || Input::GetKeyDown(Key::W)) {
        running = false;
        SetGait(true, false);
    }
    if (Input::GetKeyDown(Key::Down) || Input::GetKeyDown(Key::S)) {
        running = false;
        SetGait(false, false);
    }
    if (Input::GetKeyDown(Key::LeftShift)) {
        running = true;
        SetGait(true, true);
    }
    // Letting go of shift leads to walking, even if he stood still before it was pressed.
    if (Input::GetKeyUp(Key::LeftShift)) {
        running = false;
        SetGait(true, false);
    }
    if (Input::GetKeyDown(Key::K)) ToggleLife();

    // Steering waits until he is balanced, alive and done getting up; the gait and life keys above
    // work regardless.
    const bool upright = balance && balance->GetState() == BehaviourPuppet::State::Puppet && puppet && puppet->IsAlive() &&
                         (!animator || animator->GetFloat(HumanoidController::STAND_UP_PROCESS) == 0);
    if (!upright) return;
    float turn = 0; // degrees this frame
    if (Input::GetKey(Key::Left) || Input::GetKey(Key::A)) turn -= turnSpeed * dt;
    if (Input::GetKey(Key::Right) || Input::GetKey(Key::D)) turn += turnSpeed * dt;
    // Keys win; the target is followed only when no key turns him, or left and right cancel out.
    if (turn == 0 && steerTowards) {
        const core::Vec3 to = steerTowards->Position() - GetTransform().Position();
        const core::Vec3 forward = GetTransform().Forward();
        const float wanted = core::DeltaAngle(std::atan2(forward.x, forward.z) * core::RAD2DEG, std::atan2(to.x, to.z) * core::RAD2DEG);
        // Limited to one frame's share of the turn speed: 90 degrees a second at 0.02 s allows 1.8
        // degrees, and a smaller remainder is taken exactly, without overshoot.
        turn = std::clamp(wanted, -turnSpeed * dt, turnSpeed * dt);
    }
    if (turn != 0) GetTransform().Rotate(core::Vec3(0, turn, 0));
}

void SandboxRunner::LateUpdate() {
    core::Transform* rig = cameraRig.Get();
    const Puppet* p = puppet.Get();
    if (!rig || !p || p->MuscleCount() == 0 || !p->Body(0)) return;
    const core::Vec3 hips = p->Body(0)->Position();
    const core::Vec3 wanted = hips + cameraOffset;
    // Closes a share of the gap each frame, 0.06 at 0.02 s. The cap at 1 keeps frames longer than
    // a third of a second from overshooting.
    const float follow = std::min(1.0f, core::Time::DeltaTime() * 3);
    rig->SetPosition(glm::mix(rig->Position(), wanted, follow));
    rig->LookAt(hips);
}

// Only logs; the balance behaviour's own state is left as it is.
void SandboxRunner::OnRegainBalance_AnimEvent() {
    core::Log::Info(core::Format("{0}: get-up clip says balanced at {1} s", GetSceneObject().Path(),
                                 PuppetLog::Seconds(GetRuntime().GetTime().time)));
}

} // namespace lurch::engine::puppet::sandbox
