/*
 * Drives a ragdoll towards an animated character with forces and torques, so that contacts can
 * still push it off the pose. After the animation is evaluated, TakeTargets samples the bones once
 * a frame; each physics step, FixedUpdate evaluates the samples for the step's end, lets the
 * behaviours adjust the step's weights and has ApplyDrives turn the errors into forces. `muscles`
 * and `runtime` share their indices and are matched in size by Start, which must succeed before
 * anything is driven. A dead puppet gets no drives, and one out of the world is held still until
 * Teleport.
 */
#include "engine/puppet/Puppet.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/AnimationSystem.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/puppet/KinematicRoot.h"
#include "engine/puppet/PuppetLog.h"
#include "engine/puppet/StablePd.h"

namespace lurch::engine::puppet {

using core::Format;
using core::Quat;
using core::Vec3;

namespace {

// A teleport carries the bodies along as they are only when they are near their character.
constexpr float MAX_CARRY_DISTANCE = 3; // m of the hips from their target

// The world bound stays this far inside the physics guard's, so he leaves it before any of his
// bodies is taken out of the simulation.
constexpr float PHYSICS_BOUND_MARGIN = 10; // m

// Turning a body faster than this towards its pose would only fight the joints.
constexpr float MAX_PIN_ANGULAR_ACCELERATION = 400; // rad/s²

// A weight that is not finite counts as 0, so a bad setting switches its drive off instead of
// spreading NaN into the forces.
float Clamp01(float v) { return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f; }

// Puts a body on a pose with its velocity cleared; only a disable and enable brings a body the
// physics guard took out back in.
void Place(physics::Rigidbody& body, const Vec3& position, const Quat& rotation) {
    // The pose is set while the body is disabled, so it rejoins at the new place and not where it
    // was taken out; the velocity is cleared last, once the body is back.
    const bool rejoin = body.IsFrozen();
    if (rejoin) body.SetEnabled(false);
    body.GetTransform().SetPositionAndRotation(position, rotation);
    if (rejoin) body.SetEnabled(true);
    body.ResetVelocity();
}

// The torque that turns a body about its joint (its object's origin) with this angular
// acceleration: its own inertia plus that of its mass swinging on the lever to its centre.
Vec3 TorqueAboutJoint(const physics::Rigidbody& body, const Quat& rotation, const Vec3& lever, const Vec3& angularAcceleration) {
    // The inertia tensor is diagonal only in its own axes, so the acceleration is turned into
    // them, scaled per axis and turned back. The second term is m·r×(α×r): 2 kg on a 0.5 m lever
    // square to a 10 rad/s² acceleration needs 2·0.5·0.5·10 = 5 N·m more.
    const Quat axes = rotation * body.InertiaTensorRotation();
    const Vec3 local = glm::inverse(axes) * angularAcceleration;
    return axes * (body.InertiaTensor() * local) + body.SimulatedMass() * glm::cross(lever, glm::cross(angularAcceleration, lever));
}

} // namespace

void Puppet::Describe(core::TypeBuilder<Puppet>& t) {
    t.Field("targetRoot", &Puppet::targetRoot)
        .Field("muscles", &Puppet::muscles)
        .Field("pinWeight", &Puppet::pinWeight)
        .Field("muscleWeight", &Puppet::muscleWeight)
        .Field("walkSpeed", &Puppet::walkSpeed)
        .Field("runSpeed", &Puppet::runSpeed)
        .Field("maxBodySpeed", &Puppet::maxBodySpeed)
        .Field("deadDrag", &Puppet::deadDrag)
        .Field("deadAngularDrag", &Puppet::deadAngularDrag)
        .Field("deadSleepThreshold", &Puppet::deadSleepThreshold)
        .Field("logStateChanges", &Puppet::logStateChanges)
        .Field("minWorldHeight", &Puppet::minWorldHeight)
        .Field("worldRadius", &Puppet::worldRadius)
        .Field("onLeftWorld", &Puppet::onLeftWorld);
    // Writes go through SetState, so a state set by reflection also reaches the bodies and the
    // behaviours.
    t.Property("state", [](const Puppet& p) { return p.state; }, [](Puppet& p, PuppetState s) { p.SetState(s); });
    t.Method("Kill", &Puppet::Kill);
}

// Goes through the whole list instead of stopping at the first bad muscle, so one run reports the
// faults of them all. A false result leaves `ready` unset, and FixedUpdate and TakeTargets then
// return at once.
bool Puppet::Validate() {
    const std::string where = "Puppet on " + GetSceneObject().Path();
    if (muscles.empty()) {
        core::Log::Error(where + ": no muscles; it does nothing");
        return false;
    }
    bool ok = true;
    for (size_t i = 0; i < muscles.size(); ++i) {
        const Muscle& m = muscles[i];
        const std::string name = Format("{0}: muscle {1} ({2})", where, i, m.name);
        if (!m.rigidbody) {
            core::Log::Error(name + " has no rigidbody");
            ok = false;
        }
        if (!m.target) {
            core::Log::Error(name + " has no target bone");
            ok = false;
        }
        // Listing parents first rules out cycles: muscle 2 may hang from -1, 0 or 1, but not from
        // itself or muscle 3.
        if (m.parent < -1 || m.parent >= int(i)) {
            core::Log::Error(Format("{0} names parent {1}; a parent is -1 or a muscle listed before it", name, m.parent));
            ok = false;
        }
    }
    if (ok && muscles[0].parent != -1) {
        core::Log::Error(where + ": the first muscle must be the root (parent -1)");
        ok = false;
    }
    if (!ok) core::Log::Error(where + ": not started; the ragdoll stays limp");
    return ok;
}

// The bodies' own drag and sleep values must be saved before ApplyStateToBodies, which may replace
// them with the dead ones. A state set before Start takes effect on the bodies here, since
// SetState leaves them alone until `ready`.
void Puppet::Start() {
    ready = Validate();
    if (!ready) return;
    runtime.assign(muscles.size(), MuscleState{});
    for (size_t i = 0; i < muscles.size(); ++i) {
        const physics::Rigidbody& body = *muscles[i].rigidbody;
        runtime[i].liveDrag = body.Drag();
        runtime[i].liveAngularDrag = body.AngularDrag();
        runtime[i].liveSleepThreshold = body.SleepThreshold();
    }
    if (targetRoot) lastRootPosition = targetRoot->Position();
    lastRootTime = GetRuntime().GetTime().time;
    // The first sample has no earlier one to have moved from, so it is taken as a jump.
    SampleTargets(true);
    jumpPending = false;
    const core::TimeState& time = GetRuntime().GetTime();
    targets.Evaluate(time.fixedTime, stepTargets);
    ApplyStateToBodies();
    // The listener keeps a Ref instead of a bare `this`, so a call that comes after the puppet is
    // gone finds null.
    evaluatedListener = animation::AnimationSystem::For(GetRuntime()).evaluated.AddListener([self = core::Ref<Puppet>(this)] {
        if (Puppet* p = self.Get()) p->TakeTargets();
    });
}

// `state` changes first, so inside OnPuppetStateChanged IsAlive already answers for the new state.
// Disabled behaviours are told too, which keeps them in step for when they are enabled. Setting
// the present state again notifies nobody.
void Puppet::SetState(PuppetState value) {
    if (value == state) return;
    const PuppetState from = state;
    state = value;
    if (ready) ApplyStateToBodies();
    if (logStateChanges)
        core::Log::Info(Format("{0}: puppet {1} at {2} s", GetSceneObject().Path(), value == PuppetState::Dead ? "Dead" : "Alive",
                               PuppetLog::Seconds(GetRuntime().GetTime().time)));
    ForEachBehaviour(false, [&](PuppetBehaviour& b) { b.OnPuppetStateChanged(from, value); });
}

// Swaps between the dead settings and the values Start saved from each body. A drag or sleep
// threshold changed on a body from outside is therefore lost at the next change of state.
void Puppet::ApplyStateToBodies() {
    const bool dead = state == PuppetState::Dead;
    for (size_t i = 0; i < muscles.size() && i < runtime.size(); ++i) {
        physics::Rigidbody* body = muscles[i].rigidbody.Get();
        if (!body) continue;
        const MuscleState& r = runtime[i];
        body->SetDrag(dead ? deadDrag : r.liveDrag);
        body->SetAngularDrag(dead ? deadAngularDrag : r.liveAngularDrag);
        body->SetSleepThreshold(dead ? deadSleepThreshold : r.liveSleepThreshold);
    }
}

void Puppet::ForEachBehaviour(bool enabledOnly, const std::function<void(PuppetBehaviour&)>& f) {
    std::erase_if(behaviours, [](const core::Ref<PuppetBehaviour>& b) { return !b; });
    auto list = behaviours; // a hook may add or remove behaviours
    // Each Ref is looked up at its turn, so a behaviour destroyed by an earlier hook is skipped.
    // One removed from the list but still alive is called once more, and one added waits for the
    // next round.
    for (auto& b : list)
        if (PuppetBehaviour* behaviour = b.Get(); behaviour && (!enabledOnly || behaviour->IsActiveAndEnabled())) f(*behaviour);
}

// A second entry for the same behaviour would run its hooks twice, so adding it again does
// nothing.
void Puppet::AddBehaviour(PuppetBehaviour& behaviour) {
    for (auto& b : behaviours)
        if (b.Get() == &behaviour) return;
    behaviours.emplace_back(&behaviour);
}

void Puppet::RemoveBehaviour(PuppetBehaviour& behaviour) {
    std::erase_if(behaviours, [&](const core::Ref<PuppetBehaviour>& b) { return !b || b.Get() == &behaviour; });
}

// Looked up on each call, so a changed targetRoot takes effect without any cache to refresh.
KinematicRoot* Puppet::Root() const {
    return targetRoot ? targetRoot->GetSceneObject().GetComponent<KinematicRoot>() : nullptr;
}

// While this is true, KinematicRoot::Apply keeps the character at the hips instead of correcting
// its animated move. One enabled behaviour that is off balance is enough.
bool Puppet::RootFollowsHips() const {
    if (!IsAlive()) return true;
    for (const auto& b : behaviours)
        if (const PuppetBehaviour* behaviour = b.Get(); behaviour && behaviour->IsActiveAndEnabled() && behaviour->IsOffBalance())
            return true;
    return false;
}

// `jump` marks a change of place that is not motion: the speed estimate, which GaitPin depends on,
// leaves it out. The last position and time still move on, so the next sample measures from the
// new place.
void Puppet::SampleTargets(bool jump) {
    const double now = GetRuntime().GetTime().time;
    if (!targets.Sample(muscles, now, jump))
        core::Log::Warning("Puppet on " + GetSceneObject().Path() + ": a bone's pose is not finite; its last good pose is kept");
    if (!targetRoot) return;
    const Vec3 p = targetRoot->Position();
    const double dt = now - lastRootTime;
    if (!jump && dt > 1e-6 && StablePd::IsFinite(p)) {
        // Height is left out of the speed, so falling does not read as running.
        const Vec3 d = p - lastRootPosition;
        const float speed = std::sqrt(d.x * d.x + d.z * d.z) / float(dt);
        // Smooths over about 0.15 s: with dt = 0.03 a fifth of the gap closes, taking 0 towards a
        // speed of 5 to 1 m/s. The outer min keeps a longer frame from overshooting.
        animatedSpeed += (std::min(speed, PuppetTargets::MAX_SPEED) - animatedSpeed) * std::min(1.0f, float(dt) / 0.15f);
    }
    if (StablePd::IsFinite(p)) lastRootPosition = p;
    lastRootTime = now;
}

void Puppet::TakeTargets() {
    const uint64_t frame = GetRuntime().GetTime().frameCount;
    if (!ready || sampledFrame == frame) return;
    // Marked before the work, so a second evaluation in the same frame samples nothing.
    // KinematicRoot::Apply has its own frame check: whichever comes first, this call or its
    // LateUpdate, does the correction.
    sampledFrame = frame;
    // The ground correction of the character comes first: the bones hang below it.
    if (KinematicRoot* root = Root()) root->Apply();
    // The flag covers one sample; left set, it would keep the speed estimate from ever updating.
    SampleTargets(jumpPending);
    jumpPending = false;
}

void Puppet::OnDestroy() {
    if (evaluatedListener)
        if (animation::AnimationSystem* system = animation::AnimationSystem::Find(GetRuntime()))
            system->evaluated.RemoveListener(evaluatedListener);
    evaluatedListener = 0;
}

// Stops at the first fault and names it in `fault`, since one bad body is enough for Recover to
// place them all. Muscles without a body are passed over.
bool Puppet::BodiesHealthy(std::string& fault) const {
    for (const Muscle& m : muscles) {
        const physics::Rigidbody* body = m.rigidbody.Get();
        if (!body) continue;
        const char* what = nullptr;
        if (body->IsFrozen())
            what = "was taken out of the simulation";
        else if (!StablePd::IsFinite(body->Position()) || !StablePd::IsFinite(body->Rotation()))
            what = "has a pose that is not finite";
        else if (!StablePd::IsFinite(body->Velocity()) || !StablePd::IsFinite(body->AngularVelocity()))
            what = "has a velocity that is not finite";
        if (what) {
            fault = Format("body {0} {1}", m.name, what);
            return false;
        }
    }
    return true;
}

bool Puppet::InWorld(const Vec3& position) const {
    float radius = worldRadius;
    if (const physics::PhysicsWorld* world = physics::PhysicsWorld::Of(&GetRuntime())) {
        const float guard = world->Settings().worldBound;
        // The margin is 10 m, but at most a tenth of the guard, so that a small world keeps a
        // usable radius: a guard of 500 gives max(490, 450) = 490, a guard of 50 gives max(40, 45)
        // = 45.
        radius = std::min(radius, std::max(guard - PHYSICS_BOUND_MARGIN, guard * 0.9f));
    }
    // The radius is measured from the world's origin in all three axes, not from where he started.
    return position.y >= minWorldHeight && glm::length(position) <= radius;
}

void Puppet::LeaveWorld(const char* what, const Vec3& where) {
    // Set before the event, so that a listener may call Teleport straight away: set afterwards, it
    // would undo the clearing there and leave him held. While it is set CheckWorldBound returns
    // early, so the event is not repeated each step.
    outOfWorld = true;
    // Lost for good unless someone listens: worth a warning then, the owner's business otherwise.
    if (!onLeftWorld.HasListeners())
        core::Log::Warning(Format("Puppet on {0}: {1} left the world bound at {2} at {3} s and nothing listens to onLeftWorld; "
                                  "the ragdoll hangs there",
                                  GetSceneObject().Path(), what, PuppetLog::Place(where),
                                  PuppetLog::Seconds(GetRuntime().GetTime().time)));
    onLeftWorld.Invoke();
}

void Puppet::CheckWorldBound() {
    if (outOfWorld) return;
    // Poses that are not finite are faults, put right elsewhere; these are real places.
    if (const physics::Rigidbody* hips = muscles[0].rigidbody.Get()) {
        const Vec3 h = hips->Position();
        // Returning here keeps the character's check below from raising the event a second time in
        // the same step.
        if (StablePd::IsFinite(h) && !InWorld(h)) return LeaveWorld("its hips", h);
    }
    if (targetRoot)
        if (const Vec3 p = targetRoot->Position(); StablePd::IsFinite(p) && !InWorld(p))
            return LeaveWorld("its animated character", p);
}

void Puppet::Hold() {
    const Vec3 gravity = physics::Physics::Gravity();
    for (size_t i = 0; i < muscles.size(); ++i) {
        // Cleared so that the applied shares do not keep showing the last driven step.
        runtime[i].appliedPin = runtime[i].appliedMuscle = 0;
        physics::Rigidbody* body = muscles[i].rigidbody.Get();
        if (!body || body->IsKinematic() || body->IsFrozen()) continue;
        body->ResetVelocity();
        // Clearing the velocity is not enough, as gravity would act again within the step: 9.81
        // m/s² over 0.02 s is about 0.2 m/s. An opposite acceleration cancels it.
        if (body->UseGravity()) body->AddForce(-gravity, physics::ForceMode::Acceleration);
    }
}

void Puppet::Recover(const std::string& fault) {
    // An animated pose out of the world would only repeat the fault: the bodies wait for a teleport.
    if (const Vec3 pose = targets.Sampled(0).position; !InWorld(pose)) return LeaveWorld("its animated pose", pose);
    ++recoveries;
    core::Log::Warning(Format("Puppet on {0}: {1}; the ragdoll is put back on its animated pose", GetSceneObject().Path(), fault));
    // All the bodies are placed, not just the faulty one: they are jointed together, and one moved
    // alone would be pulled against its neighbours.
    for (size_t i = 0; i < muscles.size(); ++i) {
        const MuscleTarget& t = targets.Sampled(int(i));
        if (physics::Rigidbody* body = muscles[i].rigidbody.Get()) Place(*body, t.position, t.rotation);
    }
}

void Puppet::FixedUpdate() {
    if (!ready) return;
    const core::TimeState& time = GetRuntime().GetTime();
    const float dt = float(time.fixedDeltaTime);
    // The drives work on the state at the end of the step, so the targets are evaluated for that
    // moment: at a fixedTime of 1.00 with 0.02 s steps, for 1.02.
    const double stepEnd = time.fixedTime + time.fixedDeltaTime;
    // Comes before the health check, so that bodies which left the world are held and not put back
    // on a pose out there.
    CheckWorldBound();
    // Out of the world he waits for his owner's teleport: no drives, no behaviours, no resets.
    if (outOfWorld) return Hold();
    if (std::string fault; !BodiesHealthy(fault)) Recover(fault);
    targets.Evaluate(stepEnd, stepTargets);
    // These weights last one step, so a behaviour has to apply its changes again in each
    // OnPreStep. `pinMultiplier` is not among them and stays until it is set again.
    for (MuscleState& r : runtime) {
        r.stepPin = r.stepMuscle = 1;
        r.stepMuscleFloor = 0;
        r.overrideWeight = 0;
    }
    if (IsAlive()) {
        // Cleared right before the hooks, so that it records only their own calls to Teleport,
        // MoveTarget or BlendTargetsFromRagdoll. Without the second evaluation this step would
        // drive towards the targets from before the call.
        targetsMoved = false;
        ForEachBehaviour(true, [&](PuppetBehaviour& b) { b.OnPreStep(dt); });
        if (targetsMoved) targets.Evaluate(stepEnd, stepTargets);
    }
    // Called for a dead puppet too, for the speed limit at its end.
    ApplyDrives(dt);
}

// Two drives add up on a body. The pin pulls it to its place in the world with an outside force
// and torque; the muscle turns it relative to its parent's real pose, and so still shapes the
// limbs when the pin is gone.
void Puppet::ApplyDrives(float dt) {
    const Vec3 gravity = physics::Physics::Gravity();
    const bool alive = IsAlive();
    for (size_t i = 0; i < muscles.size(); ++i) {
        Muscle& m = muscles[i];
        MuscleState& r = runtime[i];
        physics::Rigidbody* body = m.rigidbody.Get();
        r.appliedPin = r.appliedMuscle = 0;
        if (!body || body->IsKinematic() || body->IsFrozen()) continue;
        const Vec3 velocity = body->Velocity();
        if (alive) {
            const MuscleTarget& t = stepTargets[i];
            // The shares multiply, so any of them at 0 removes the pin: 1 · 0.8 · 0.5 · 1 · 0.5
            // leaves 0.2.
            const float pin = Clamp01(pinWeight) * Clamp01(m.props.pinWeight) * Clamp01(GaitPin(m.props)) * r.pinMultiplier * r.stepPin;
            // The floor beats the scaling but not the two weights: stepMuscle 0.2 with a floor of
            // 0.6 counts as 0.6. The root has no parent to turn against, so its share is 0.
            const float muscle =
                m.parent >= 0 ? Clamp01(muscleWeight) * Clamp01(m.props.muscleWeight) * std::max(r.stepMuscle, r.stepMuscleFloor) : 0;
            r.appliedPin = pin;
            r.appliedMuscle = muscle;
            const Quat q = body->Rotation();
            const Vec3 omega = body->AngularVelocity();
            if (pin > 0) {
                const Vec3 com = body->WorldCenterOfMass();
                // The force acts at the centre of mass, so the error is measured there. The offset
                // from the body's origin is taken out of its present rotation and put into the
                // target's, which gives the centre's place in the target pose.
                const Vec3 arm = t.rotation * (glm::inverse(q) * (com - body->Position()));
                const Vec3 targetCom = t.position + arm;
                // A centre away from the origin also moves with the turn: 2 rad/s on an arm of
                // 0.15 m square to the axis adds 0.3 m/s.
                const Vec3 targetVelocity = t.velocity + glm::cross(t.angularVelocity, arm);
                Vec3 a = StablePd::Acceleration(targetCom - com, velocity, targetVelocity, m.gains.pinFrequency, m.gains.pinDamping, dt);
                if (body->UseGravity()) a -= gravity; // the pin carries the body's weight
                // Weighted after the clamp, so a weak pin is also weak at its limit: a cap of 30
                // at a pin of 0.5 gives at most 15 m/s². The other way round, a body far from its
                // target would still be pulled with all 30.
                a = StablePd::ClampLength(a, m.gains.maxPinAcceleration) * pin;
                Vec3 alpha = StablePd::Acceleration(StablePd::RotationVector(t.rotation * glm::inverse(q)), omega, t.angularVelocity,
                                                    m.gains.pinFrequency, m.gains.pinDamping, dt);
                alpha = StablePd::ClampLength(alpha, MAX_PIN_ANGULAR_ACCELERATION) * pin;
                // A result that is not finite skips the pin for this step, and its force and
                // torque are dropped together.
                if (StablePd::IsFinite(a) && StablePd::IsFinite(alpha)) {
                    body->AddForce(a, physics::ForceMode::Acceleration);
                    body->AddTorque(alpha, physics::ForceMode::Acceleration);
                }
            }
            physics::Rigidbody* parentBody = m.parent >= 0 ? muscles[size_t(m.parent)].rigidbody.Get() : nullptr;
            if (muscle > 0 && parentBody && !parentBody->IsFrozen()) {
                const MuscleTarget& pt = stepTargets[size_t(m.parent)];
                // The angle is animated bone relative to animated parent, and is applied to the
                // parent's real rotation below. When the chest is knocked over, the arm thus keeps
                // its pose on the chest instead of reaching for its place in the world.
                Quat local = glm::inverse(pt.rotation) * t.rotation;
                float follow = 1;
                if (r.overrideWeight > 0) {
                    local = glm::slerp(local, r.overrideRotation, r.overrideWeight);
                    // An override is a fixed pose, so the animated turning speed fades as it takes
                    // over: at a weight of 0.75 a quarter of it is left.
                    follow = 1 - r.overrideWeight;
                }
                const Quat desired = parentBody->Rotation() * local;
                const Vec3 parentOmega = parentBody->AngularVelocity();
                const Vec3 alpha = StablePd::Acceleration(StablePd::RotationVector(desired * glm::inverse(q)), omega - parentOmega,
                                                          (t.angularVelocity - pt.angularVelocity) * follow, m.gains.muscleFrequency,
                                                          m.gains.muscleDamping, dt);
                const Vec3 lever = body->WorldCenterOfMass() - body->Position();
                // Clamped and then weighted, as with the pin: a limit of 150 N·m at a share of 0.4
                // gives at most 60.
                const Vec3 torque = StablePd::ClampLength(TorqueAboutJoint(*body, q, lever, alpha), m.gains.maxMuscleTorque) * muscle;
                if (StablePd::IsFinite(torque)) {
                    body->AddTorque(torque);
                    // The parent takes the opposite torque, so the pair adds no net turn to the
                    // ragdoll as a whole; without it the muscles could spin him in mid-air.
                    parentBody->AddTorque(-torque);
                }
            }
        }
        const float speed = glm::length(velocity);
        // Shortens the velocity without changing its direction: 40 m/s under a limit of 20 is
        // halved. A limit of 0 or less switches this off.
        if (speed > maxBodySpeed && maxBodySpeed > 0) body->SetVelocity(velocity * (maxBodySpeed / speed));
    }
}

// Carries character, bodies and stored targets through one rigid move, each point p going to
// position + turn · (p - pivot), so the ragdoll keeps its pose relative to the character.
// Velocities are not carried: Place clears them.
void Puppet::Teleport(const Vec3& position, const Quat& rotation) {
    if (!StablePd::IsFinite(position) || !StablePd::IsFinite(rotation)) {
        core::Log::Error("Puppet on " + GetSceneObject().Path() + ": teleport to a pose that is not finite is ignored");
        return;
    }
    Vec3 pivot = position;
    Quat from = rotation;
    if (targetRoot) {
        pivot = targetRoot->Position();
        from = targetRoot->Rotation();
    } else if (!muscles.empty() && muscles[0].rigidbody) {
        pivot = muscles[0].rigidbody->Position();
        from = rotation; // no character: the ragdoll moves without turning
    }
    // New rotation times the inverse of the old: from 30° to 90° about Y, the turn is 60°.
    const Quat turn = glm::normalize(glm::normalize(rotation) * glm::inverse(from));
    // A ragdoll that lost its character or left the world (it fell off it) is not carried along
    // as it is: it is put on the animated pose at the new place.
    bool stray = ready && !targets.Empty() && muscles[0].rigidbody &&
                 (outOfWorld || glm::length(muscles[0].rigidbody->Position() - targets.Sampled(0).position) > MAX_CARRY_DISTANCE);
    // A frozen body stopped where it was taken out, so its present place is not worth carrying
    // along.
    for (const Muscle& m : muscles)
        if (m.rigidbody && m.rigidbody->IsFrozen()) stray = true;
    // The character moves before the bodies, because a stray ragdoll is placed on bones that must
    // already be at the new place.
    if (targetRoot) targetRoot->SetPositionAndRotation(position, glm::normalize(rotation));
    for (Muscle& m : muscles) {
        physics::Rigidbody* body = m.rigidbody.Get();
        if (!body) continue;
        const core::Transform& t = body->GetTransform();
        if (stray && m.target)
            Place(*body, m.target->Position(), m.target->Rotation());
        else
            Place(*body, position + turn * (t.Position() - pivot), glm::normalize(turn * t.Rotation()));
    }
    outOfWorld = false; // the next step says whether the new place is in the world
    // Without this the next Apply would take the teleport for a move of the character and correct
    // it from the old place.
    if (KinematicRoot* root = Root()) root->Warp();
    targets.Shift(pivot, turn, position);
    // Moved along with the targets, so that the next sample does not measure the teleport as
    // speed.
    lastRootPosition = position + turn * (lastRootPosition - pivot);
    targetsMoved = true;
    if (ready) targets.Evaluate(GetRuntime().GetTime().fixedTime, stepTargets);
}

// Moves the animated character alone; the bodies stay and are pulled after it by the drives.
// Sampling as a jump keeps the distance out of the speed estimate.
void Puppet::MoveTarget(const Vec3& position, const Quat& rotation) {
    if (!targetRoot || !StablePd::IsFinite(position) || !StablePd::IsFinite(rotation)) return;
    targetRoot->SetPositionAndRotation(position, glm::normalize(rotation));
    if (KinematicRoot* root = Root()) root->Warp();
    SampleTargets(true);
    targetsMoved = true;
}

// The blend starts from the bodies' present poses at rest, so the drives do not meet the whole
// distance to the animation at once.
void Puppet::BlendTargetsFromRagdoll(float seconds) {
    std::vector<MuscleTarget> snapshot(muscles.size());
    for (size_t i = 0; i < muscles.size(); ++i)
        if (const physics::Rigidbody* body = muscles[i].rigidbody.Get())
            snapshot[i] = {body->Position(), body->Rotation(), Vec3(0), Vec3(0)};
    const core::TimeState& time = GetRuntime().GetTime();
    targets.BeginBlend(std::move(snapshot), time.fixedTime, seconds);
    targetsMoved = true;
}

// The first match wins when two muscles share a name.
int Puppet::MuscleIndex(std::string_view name) const {
    for (size_t i = 0; i < muscles.size(); ++i)
        if (muscles[i].name == name) return int(i);
    return -1;
}

// The pointer is into the `muscles` vector, so it must not be kept across a change to that list.
Muscle* Puppet::GetMuscle(std::string_view name) {
    int i = MuscleIndex(name);
    return i < 0 ? nullptr : &muscles[size_t(i)];
}

std::vector<physics::Rigidbody*> Puppet::Rigidbodies() const {
    std::vector<physics::Rigidbody*> out;
    for (const Muscle& m : muscles)
        if (physics::Rigidbody* body = m.rigidbody.Get()) out.push_back(body);
    return out;
}

// Direct children only; a whole limb takes repeated calls.
std::vector<int> Puppet::ChildrenOf(int muscle) const {
    std::vector<int> out;
    for (size_t i = 0; i < muscles.size(); ++i)
        if (muscles[i].parent == muscle) out.push_back(int(i));
    return out;
}

// Before Start `runtime` is empty, so this and the step setters below have no effect then; an
// index out of range is ignored in the same way.
void Puppet::SetPinMultiplier(int muscle, float value) {
    if (muscle >= 0 && size_t(muscle) < runtime.size()) runtime[size_t(muscle)].pinMultiplier = Clamp01(value);
}

// Factors from several behaviours multiply, so their order does not matter: 0.5 and 0.4 leave 0.2.
// The clamp means a call can only weaken the pin.
void Puppet::ScaleStepPin(int muscle, float factor) {
    if (muscle >= 0 && size_t(muscle) < runtime.size()) runtime[size_t(muscle)].stepPin *= Clamp01(factor);
}

void Puppet::ScaleStepMuscle(int muscle, float factor) {
    if (muscle >= 0 && size_t(muscle) < runtime.size()) runtime[size_t(muscle)].stepMuscle *= Clamp01(factor);
}

// The highest request of the step wins, whatever the order of the calls.
void Puppet::RaiseStepMuscle(int muscle, float atLeast) {
    if (muscle >= 0 && size_t(muscle) < runtime.size())
        runtime[size_t(muscle)].stepMuscleFloor = std::max(runtime[size_t(muscle)].stepMuscleFloor, Clamp01(atLeast));
}

// The rotation is relative to the parent's body. Unlike the scales, a second call in a step
// replaces the first.
void Puppet::SetLocalTargetOverride(int muscle, const Quat& localRotation, float weight) {
    if (muscle < 0 || size_t(muscle) >= runtime.size() || !StablePd::IsFinite(localRotation)) return;
    runtime[size_t(muscle)].overrideRotation = glm::normalize(localRotation);
    runtime[size_t(muscle)].overrideWeight = Clamp01(weight);
}

// Up to walkSpeed only the walk range counts; above it the run range is faded in. With walkSpeed
// 2, runSpeed 6 and a speed of 4, run is 0.5: ranges (1, 0.8) and (0.6, 0.4) give walking 0.8 and
// running 0.5, so the result is 0.65.
float Puppet::GaitPin(const MuscleProps& p) const {
    const float s = animatedSpeed;
    const float walk = walkSpeed > 0 ? std::clamp(s / walkSpeed, 0.0f, 1.0f) : 1.0f;
    // With runSpeed not above walkSpeed the fade becomes a switch at walkSpeed, which avoids
    // dividing by zero.
    const float run =
        runSpeed > walkSpeed ? std::clamp((s - walkSpeed) / (runSpeed - walkSpeed), 0.0f, 1.0f) : (s > walkSpeed ? 1.0f : 0.0f);
    const float walking = glm::mix(p.pinWeightWhenWalk.x, p.pinWeightWhenWalk.y, walk);
    const float running = glm::mix(p.pinWeightWhenRun.x, p.pinWeightWhenRun.y, run);
    return glm::mix(walking, running, run);
}

float Puppet::AverageSpeed() const {
    float sum = 0;
    int n = 0;
    for (const Muscle& m : muscles)
        if (const physics::Rigidbody* body = m.rigidbody.Get()) {
            sum += glm::length(body->Velocity());
            ++n;
        }
    // Muscles without a body do not count, and with no bodies at all the average is 0.
    return n ? sum / float(n) : 0.0f;
}

void Puppet::OnMuscleCollision(int muscle, const core::Collision& collision) {
    if (muscle < 0 || size_t(muscle) >= muscles.size()) return;
    for (const Muscle& m : muscles)
        if (collision.body && collision.body == m.rigidbody.Get()) return; // its own parts
    // A contact with something that has no body passes the check above and is reported as well.
    ForEachBehaviour(true, [&](PuppetBehaviour& b) { b.OnMuscleCollision(muscle, collision); });
}

// The push acts on the body directly, while the loosening is left to the enabled behaviours. The
// two are independent: a force that is not finite is dropped, but a valid `unpin` still gets
// through.
void Puppet::OnMuscleHit(int muscle, float unpin, const Vec3& force, const Vec3& position) {
    if (muscle < 0 || size_t(muscle) >= muscles.size()) return;
    if (physics::Rigidbody* body = Body(muscle); body && StablePd::IsFinite(force) && StablePd::IsFinite(position))
        body->AddForceAtPosition(force, position, physics::ForceMode::Force);
    if (std::isfinite(unpin) && unpin > 0) ForEachBehaviour(true, [&](PuppetBehaviour& b) { b.OnMuscleHit(muscle, unpin); });
}

} // namespace lurch::engine::puppet
