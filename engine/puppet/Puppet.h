#pragma once
// The active ragdoll: rigid bodies joined like a skeleton that follow an animated character.
// Each physics step every body is pulled towards its bone's world pose (the pin, carrying its
// weight) and turned towards its bone's angle relative to its parent (the muscle, a torque
// pair across the joint). Hits and balance behaviours loosen pins; a kill lets go of both.
//
// Each body's object sits where its bone is (same position and rotation); colliders are offset
// with their `center`. The bodies live outside the animated character's hierarchy, so moving
// the character never drags them: teleports go through Teleport, which moves both.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Reflect.h"
#include "engine/core/Ref.h"
#include "engine/puppet/Muscle.h"
#include "engine/puppet/MuscleTarget.h"
#include "engine/puppet/PuppetBehaviour.h"
#include "engine/puppet/PuppetState.h"
#include "engine/puppet/PuppetTargets.h"

namespace lurch::engine::puppet {

class KinematicRoot;

class Puppet final : public core::Component {
    LURCH_TYPE(Puppet)
public:
    // The animated character: the bones of `muscles` are below it.
    core::Ref<core::Transform> targetRoot;
    // The root (hips) first; each muscle after the one it hangs from.
    std::vector<Muscle> muscles;
    float pinWeight = 1;
    float muscleWeight = 1;
    // Animated speeds (m/s) at the fast end of the walking range and of the running range.
    float walkSpeed = 1.3f;
    float runSpeed = 3;
    // Faster parts are slowed to this (m/s): a crash should throw him, not shoot him off.
    float maxBodySpeed = 20;
    // A dead body: its damping (as Rigidbody drag) and the speed below which it may sleep.
    float deadDrag = 0.05f;
    float deadAngularDrag = 0.85f;
    float deadSleepThreshold = 0.5f;
    bool logStateChanges = false;
    // The world he can be in: hips or animated character below `minWorldHeight` (m) or farther
    // than `worldRadius` (m) from the origin (never beyond the physics guard's bound) have left
    // it: fallen off the street, flung away.
    float minWorldHeight = -50;
    float worldRadius = 5000;
    // Once per incident, during the physics step he leaves the world: his owner puts him back
    // (Teleport). Until then the ragdoll hangs where it left, and is never put back on an
    // animated pose that is out of the world too.
    core::Event<> onLeftWorld;

    PuppetState State() const { return state; }
    bool IsAlive() const { return state == PuppetState::Alive; }
    // Setting Alive after Dead hands the body to the behaviours, which get it up.
    void SetState(PuppetState value);
    void Kill() { SetState(PuppetState::Dead); }

    // Moves the animated character to the pose and every body by the same rigid move, with
    // velocities cleared; targets move along, so nothing is pulled back. A ragdoll more than
    // 3 m from its character, out of the world or with a body the physics guard took out is put
    // on the animated pose there instead.
    void Teleport(const core::Vec3& position, const core::Quat& rotation);
    // Moves only the animated character; the bodies stay and chase it from where they are.
    void MoveTarget(const core::Vec3& position, const core::Quat& rotation);
    // Eases the targets from the ragdoll's current pose into the animation over `seconds`.
    void BlendTargetsFromRagdoll(float seconds);

    int MuscleCount() const { return int(muscles.size()); }
    int MuscleIndex(std::string_view name) const; // -1 when absent
    Muscle* GetMuscle(std::string_view name);
    std::vector<physics::Rigidbody*> Rigidbodies() const;
    std::vector<int> ChildrenOf(int muscle) const;
    physics::Rigidbody* Body(int muscle) const { return muscles[size_t(muscle)].rigidbody.Get(); }

    // This step's target of a muscle (valid once the puppet has started).
    const MuscleTarget& Target(int muscle) const { return stepTargets[size_t(muscle)]; }
    // Share of the pin a muscle keeps after hits, 0..1; the balance behaviour lowers and restores it.
    float PinMultiplier(int muscle) const { return runtime[size_t(muscle)].pinMultiplier; }
    void SetPinMultiplier(int muscle, float value);
    // Pin and muscle weights the last step used.
    float AppliedPin(int muscle) const { return runtime[size_t(muscle)].appliedPin; }
    float AppliedMuscle(int muscle) const { return runtime[size_t(muscle)].appliedMuscle; }
    // The pin share the gait ranges give at the animated character's current speed.
    float GaitPin(const MuscleProps& props) const;
    float AnimatedSpeed() const { return animatedSpeed; }
    // Mean speed of the bodies (m/s).
    float AverageSpeed() const;

    // For behaviours, during OnPreStep.
    void ScaleStepPin(int muscle, float factor);
    void ScaleStepMuscle(int muscle, float factor);
    // Keeps the muscle at least this strong this step, whatever the scaling (a windmilling arm
    // of a limp body).
    void RaiseStepMuscle(int muscle, float atLeast);
    // Replaces the muscle's animated angle relative to its parent by `localRotation`, by weight.
    void SetLocalTargetOverride(int muscle, const core::Quat& localRotation, float weight);

    // From the bodies' broadcasters.
    void OnMuscleCollision(int muscle, const core::Collision& collision);
    void OnMuscleHit(int muscle, float unpin, const core::Vec3& force, const core::Vec3& position);

    void AddBehaviour(PuppetBehaviour& behaviour);
    void RemoveBehaviour(PuppetBehaviour& behaviour);
    template <class T> T* FindBehaviour() const {
        for (const auto& b : behaviours)
            if (T* typed = dynamic_cast<T*>(b.Get())) return typed;
        return nullptr;
    }
    // The character stays with the hips instead of walking off: dead or off balance.
    bool RootFollowsHips() const;
    // Set up and following (every muscle has a body and a bone).
    bool IsReady() const { return ready; }
    // Bodies put back on the animated pose after a fault (NaN, taken out by the physics guard).
    int Recoveries() const { return recoveries; }
    // He left the world bound and no teleport has brought him back yet.
    bool IsOutOfWorld() const { return outOfWorld; }
    bool InWorld(const core::Vec3& position) const;

    // Reads the animated pose (once per frame): right after the animators evaluate, or in
    // LateUpdate when no animator runs.
    void TakeTargets();

    void Start() override;
    void FixedUpdate() override;
    void LateUpdate() override { TakeTargets(); }
    void OnDestroy() override;

private:
    struct MuscleState {
        float pinMultiplier = 1;
        float stepPin = 1;
        float stepMuscle = 1;
        float stepMuscleFloor = 0;
        core::Quat overrideRotation = core::IdentityQuat();
        float overrideWeight = 0;
        float appliedPin = 0;
        float appliedMuscle = 0;
        float liveDrag = 0;
        float liveAngularDrag = 0.05f;
        float liveSleepThreshold = 0;
    };

    bool Validate();
    bool BodiesHealthy(std::string& fault) const;
    void Recover(const std::string& fault);
    void CheckWorldBound();
    void Hold();
    void LeaveWorld(const char* what, const core::Vec3& where);
    void SampleTargets(bool jump);
    void ApplyDrives(float dt);
    void ApplyStateToBodies();
    void ForEachBehaviour(bool enabledOnly, const std::function<void(PuppetBehaviour&)>& f);
    KinematicRoot* Root() const;

    PuppetState state = PuppetState::Alive;
    std::vector<MuscleState> runtime;
    std::vector<MuscleTarget> stepTargets;
    PuppetTargets targets;
    std::vector<core::Ref<PuppetBehaviour>> behaviours;
    core::Vec3 lastRootPosition{0};
    double lastRootTime = 0;
    float animatedSpeed = 0;
    bool ready = false;
    uint64_t sampledFrame = 0;
    int evaluatedListener = 0;
    bool jumpPending = true;
    bool targetsMoved = false; // a behaviour moved the targets during the step
    int recoveries = 0;
    bool outOfWorld = false;
};

} // namespace lurch::engine::puppet
