#include "engine/puppet/sandbox/SandboxRunner.h"

#include "engine/animation/HumanoidController.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/puppet/BehaviourPuppet.h"
#include "engine/puppet/Puppet.h"
#include "engine/puppet/PuppetLog.h"
#include "engine/puppet/RagdollRig.h"

namespace lurch::engine::puppet::sandbox {

using animation::HumanoidController;
using input::Input;
using input::Key;

void SandboxRunner::Describe(core::TypeBuilder<SandboxRunner>& t) {
    t.Field("respawnPoint", &SandboxRunner::respawnPoint)
        .Field("cameraRig", &SandboxRunner::cameraRig)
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
    if (const RagdollRig* rig = GetSceneObject().GetComponentInParent<RagdollRig>()) {
        const RagdollParts parts = rig->Parts();
        puppet = parts.puppet;
        balance = parts.balance;
    }
    if (!animator || !puppet) core::Log::Error("SandboxRunner on " + GetSceneObject().Path() + ": needs an Animator here and a RagdollRig above");
}

void SandboxRunner::Gait(bool walk, bool run) {
    if (!animator) return;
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
    p->SetState(PuppetState::Alive);
    if (const core::Transform* at = respawnPoint.Get()) p->Teleport(at->Position(), at->Rotation());
}

void SandboxRunner::Update() {
    const float dt = core::Time::DeltaTime();
    clock += dt;
    auto due = [&](float at, bool& done) {
        if (done || at < 0 || clock < at) return false;
        done = true;
        return true;
    };
    if (due(walkAt, scriptedWalk)) Gait(true, false);
    if (due(runAt, scriptedRun)) {
        running = true;
        Gait(true, true);
    }
    if (due(killAt, scriptedKill) && puppet && puppet->IsAlive()) ToggleLife();
    if (due(respawnAt, scriptedRespawn) && puppet && !puppet->IsAlive()) ToggleLife();

    if (Input::GetKeyDown(Key::Up) || Input::GetKeyDown(Key::W)) Gait(true, running = false);
    if (Input::GetKeyDown(Key::Down) || Input::GetKeyDown(Key::S)) Gait(running = false, false);
    if (Input::GetKeyDown(Key::LeftShift)) Gait(true, running = true);
    if (Input::GetKeyUp(Key::LeftShift)) Gait(true, running = false);
    if (Input::GetKeyDown(Key::K)) ToggleLife();

    const bool upright = balance && balance->GetState() == BehaviourPuppet::State::Puppet && puppet && puppet->IsAlive() &&
                         (!animator || animator->GetFloat(HumanoidController::STAND_UP_PROCESS) == 0);
    float turn = 0;
    if (Input::GetKey(Key::Left) || Input::GetKey(Key::A)) turn -= 1;
    if (Input::GetKey(Key::Right) || Input::GetKey(Key::D)) turn += 1;
    if (upright && turn != 0) GetTransform().Rotate(core::Vec3(0, turn * turnSpeed * dt, 0));
}

void SandboxRunner::LateUpdate() {
    core::Transform* rig = cameraRig.Get();
    const Puppet* p = puppet.Get();
    if (!rig || !p || p->MuscleCount() == 0 || !p->Body(0)) return;
    const core::Vec3 hips = p->Body(0)->Position();
    const core::Vec3 wanted = hips + cameraOffset;
    const float follow = std::min(1.0f, core::Time::DeltaTime() * 3);
    rig->SetPosition(glm::mix(rig->Position(), wanted, follow));
    rig->LookAt(hips);
}

void SandboxRunner::OnRegainBalance_AnimEvent() {
    core::Log::Info(core::Format("{0}: get-up clip says balanced at {1} s", GetSceneObject().Path(),
                                 PuppetLog::Seconds(GetRuntime().GetTime().time)));
}

} // namespace lurch::engine::puppet::sandbox
