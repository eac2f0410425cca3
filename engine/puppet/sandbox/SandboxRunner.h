#pragma once
// The body sandbox's runner control, on the animated model of a runner with a RagdollRig:
// Up/W walks, Down/S stands, Shift runs while held, Left/A and Right/D turn (only while he is
// balanced), K kills him or, when dead, sets him alive at the respawn point. A headless run
// has no keys, so a small script stands in for them: walk, run, kill and respawn at the given
// seconds (negative: never), and he heads for `steerTowards` while no turn key is held. The
// camera, if given, follows his hips; `hat`, if given, goes on his head at the start. A runner
// who leaves the world (off the street, into the void) is put back at the respawn point, once.
#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Reflect.h"
#include "engine/core/Ref.h"

namespace lurch::engine::puppet {
class Puppet;
class BehaviourPuppet;
} // namespace lurch::engine::puppet

namespace lurch::engine::puppet::sandbox {

class SandboxRunner final : public core::Component {
    LURCH_TYPE(SandboxRunner)
public:
    core::Ref<core::Transform> respawnPoint;
    core::Ref<core::Transform> cameraRig;
    core::Ref<core::Transform> steerTowards;
    core::Ref<core::SceneObject> hat;
    core::Vec3 cameraOffset{0, 3.5f, -6};
    float turnSpeed = 90; // degrees per second
    float walkAt = 0.5f;
    float runAt = -1;
    float killAt = -1;
    float respawnAt = -1;

    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;
    // The get-up clips' event near their end.
    void OnRegainBalance_AnimEvent();

private:
    void SetGait(bool walk, bool run);
    void ToggleLife();
    void BringBack();

    core::Ref<animation::Animator> animator;
    core::Ref<Puppet> puppet;
    core::Ref<BehaviourPuppet> balance;
    float clock = 0;
    int leftWorldListener = 0;
    double leftWorldAt = -1; // game time he left the world, until he is put back
    bool scriptedWalk = false, scriptedRun = false, scriptedKill = false, scriptedRespawn = false;
    bool running = false;
};

} // namespace lurch::engine::puppet::sandbox
