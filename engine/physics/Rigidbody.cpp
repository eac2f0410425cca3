/*
 * Keeps a body's settings in the component and mirrors them into a Bullet body that the world owns
 * through `record`. Setters store the value first and then update the Bullet body if there is one,
 * so settings made earlier are not lost. Calls that need the live body fetch it through Simulated,
 * which lets the world apply pending structure changes first. OnEnable and OnDisable add the body
 * to the world and take it out. Velocities are kept in the component while there is no simulated
 * body, whereas forces are then dropped.
 */
#include "engine/physics/Rigidbody.h"

#include <cmath>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/detail/Convert.h"
#include "engine/physics/detail/WorldOf.h"

namespace lurch::engine::physics {

using detail::ToBt;
using detail::ToVec;

// Settings enter through the setters, so values set by name pass the same checks and reach a live
// body too. Velocities are not described.
void Rigidbody::Describe(core::TypeBuilder<Rigidbody>& t) {
    t.Property("mass", [](const Rigidbody& b) { return b.mass; }, [](Rigidbody& b, float v) { b.SetMass(v); });
    t.Property("drag", [](const Rigidbody& b) { return b.drag; }, [](Rigidbody& b, float v) { b.SetDrag(v); });
    t.Property("angularDrag", [](const Rigidbody& b) { return b.angularDrag; },
               [](Rigidbody& b, float v) { b.SetAngularDrag(v); });
    t.Property("useGravity", [](const Rigidbody& b) { return b.useGravity; },
               [](Rigidbody& b, bool v) { b.SetUseGravity(v); });
    t.Property("isKinematic", [](const Rigidbody& b) { return b.isKinematic; },
               [](Rigidbody& b, bool v) { b.SetIsKinematic(v); });
    t.Property("constraints", [](const Rigidbody& b) { return b.constraints; },
               [](Rigidbody& b, RigidbodyConstraints v) { b.SetConstraints(v); });
    t.Property("sleepThreshold", [](const Rigidbody& b) { return b.sleepThreshold; },
               [](Rigidbody& b, float v) { b.SetSleepThreshold(v); });
    t.Method("ResetVelocity", &Rigidbody::ResetVelocity);
    t.Method("Sleep", &Rigidbody::Sleep);
    t.Method("WakeUp", &Rigidbody::WakeUp);
}

namespace {

// A setting that must be a finite number ≥ 0; anything else is reported and ignored.
bool Acceptable(const Rigidbody& body, const char* field, float value) {
    // isfinite is needed beside the comparison: NaN would fail `>= 0` anyway, but infinity would
    // pass it.
    if (std::isfinite(value) && value >= 0) return true;
    core::Log::Error(core::Format("Physics: Rigidbody on {0}: {1} = {2} is not a finite value >= 0; the old value stays",
                                  body.GetSceneObject().Path(), field, value));
    return false;
}

} // namespace

Rigidbody::~Rigidbody() {
    // Covers a body that still has its record at destruction; with a null record the world is not
    // even looked up.
    if (record)
        if (auto* world = detail::WorldOf(*this)) world->RemoveBody(*this);
}

// May change the world's structure although it is const, because Flush runs pending changes. Fetch
// the record anew in each method rather than keeping it across calls.
detail::BodyRecord* Rigidbody::Simulated() const {
    if (!record) return nullptr;
    if (auto* world = detail::WorldOf(*this)) world->Flush();
    // `record` is read again because Flush may have changed it since the first test.
    return record && record->rb ? record : nullptr;
}

void Rigidbody::SetMass(float kilograms) {
    if (!Acceptable(*this, "mass", kilograms)) return;
    mass = kilograms;
    // The new mass is already stored when Simulated flushes, so a body rebuilt at this point can
    // pick it up. A kinematic body only stores the value, as its simulated mass stays 0.
    if (detail::BodyRecord* r = Simulated(); r && !isKinematic) {
        float m = SimulatedMass();
        // Inertia is kept per kilogram, so it scales along with the mass: doubling the mass
        // doubles each moment and the shape need not be measured again.
        r->rb->setMassProps(m, r->inertiaPerKg * m);
        // setMassProps changes only the local inertia; the world-space inverse has to be derived
        // from it again.
        r->rb->updateInertiaTensor();
        if (auto* world = detail::WorldOf(*this)) world->ForgetContactImpulses(*r->rb);
        if (r->inWorld) r->rb->activate(true);
    }
}

// Mass 0 on a dynamic body gives 0.01 here, while a kinematic body gives 0 whatever its mass.
float Rigidbody::SimulatedMass() const { return isKinematic ? 0 : std::max(mass, MIN_DYNAMIC_MASS); }

// For example, drag 1 becomes a Bullet damping of 1 - e^-1, about 0.63, so a body slowed by drag
// alone keeps about 37% of its speed after one second.
void Rigidbody::SetDrag(float perSecond) {
    if (!Acceptable(*this, "drag", perSecond)) return;
    drag = perSecond;
    ApplyMaterial();
}

void Rigidbody::SetAngularDrag(float perSecond) {
    if (!Acceptable(*this, "angularDrag", perSecond)) return;
    angularDrag = perSecond;
    ApplyMaterial();
}

void Rigidbody::SetUseGravity(bool value) {
    useGravity = value;
    ApplyMaterial();
}

void Rigidbody::SetIsKinematic(bool value) {
    if (isKinematic == value) return;
    isKinematic = value;
    // Unlike the settings in ApplyMaterial, a change of kind is handed to the world instead of
    // being written into the Bullet body here.
    if (record)
        if (auto* world = detail::WorldOf(*this)) world->BodyChanged(*this);
}

void Rigidbody::SetConstraints(RigidbodyConstraints value) {
    constraints = value;
    ApplyMaterial();
}

void Rigidbody::SetSleepThreshold(float value) {
    if (!Acceptable(*this, "sleepThreshold", value)) return;
    sleepThreshold = value;
    ApplyMaterial();
}

// Writes all the in-place settings again whichever one changed, so the setters can share it. It
// uses `record` directly and does not flush pending changes.
void Rigidbody::ApplyMaterial() {
    if (!record || !record->rb) return;
    btRigidBody& rb = *record->rb;
    // Bullet scales velocity by (1 - d)^dt each step: d = 1 - e^-drag gives e^(-drag·t).
    rb.setDamping(1 - std::exp(-drag), 1 - std::exp(-angularDrag));
    // Bullet multiplies motion by these factors: FreezePositionX | FreezeRotation gives linear (0,
    // 1, 1) and angular (0, 0, 0).
    auto free = [&](RigidbodyConstraints flag) { return HasFlag(constraints, flag) ? 0.0f : 1.0f; };
    rb.setLinearFactor(btVector3(free(RigidbodyConstraints::FreezePositionX), free(RigidbodyConstraints::FreezePositionY),
                                 free(RigidbodyConstraints::FreezePositionZ)));
    rb.setAngularFactor(btVector3(free(RigidbodyConstraints::FreezeRotationX), free(RigidbodyConstraints::FreezeRotationY),
                                  free(RigidbodyConstraints::FreezeRotationZ)));
    detail::WorldImpl* world = detail::WorldOf(*this);
    if (useGravity && !isKinematic && world) {
        rb.setFlags(rb.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        rb.setGravity(world->Dynamics().getGravity());
    } else {
        // The flag keeps Bullet from assigning world gravity again when the body is added or the
        // world's gravity changes; the zero below clears what was already set.
        rb.setFlags(rb.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        rb.setGravity(btVector3(0, 0, 0));
    }
    if (isKinematic || sleepThreshold <= 0) {
        rb.forceActivationState(DISABLE_DEACTIVATION);
    } else {
        // Only the forced call can leave DISABLE_DEACTIVATION, since plain setActivationState does
        // not replace it. Without this, a body whose threshold rose from 0 would never sleep.
        if (rb.getActivationState() == DISABLE_DEACTIVATION) rb.forceActivationState(ACTIVE_TAG);
        // The default threshold of 0.8 gives limits of 0.8 m/s and 1.0 rad/s.
        rb.setSleepingThresholds(sleepThreshold, sleepThreshold * 1.25f);
    }
    // Wakes a dynamic body so that a change such as gravity being switched on shows at once.
    if (record->inWorld && !isKinematic) rb.activate(true);
}

core::Vec3 Rigidbody::Velocity() const {
    detail::BodyRecord* r = Simulated();
    return r ? ToVec(r->rb->getLinearVelocity()) : velocity;
}

void Rigidbody::SetVelocity(const core::Vec3& value) {
    detail::BodyRecord* r = Simulated();
    // Without a simulated body the value is stored even for a kinematic one; the kinematic and
    // frozen tests below apply only to a live body.
    if (!r) {
        velocity = value;
        return;
    }
    if (isKinematic || r->frozen) return;
    r->rb->setLinearVelocity(ToBt(value));
    r->rb->activate(true);
    r->touched = true;
}

core::Vec3 Rigidbody::AngularVelocity() const {
    detail::BodyRecord* r = Simulated();
    return r ? ToVec(r->rb->getAngularVelocity()) : angularVelocity;
}

void Rigidbody::SetAngularVelocity(const core::Vec3& value) {
    detail::BodyRecord* r = Simulated();
    if (!r) {
        angularVelocity = value;
        return;
    }
    if (isKinematic || r->frozen) return;
    r->rb->setAngularVelocity(ToBt(value));
    r->rb->activate(true);
    r->touched = true;
}

// Goes through both setters and so wakes a live dynamic body, where Sleep zeroes the velocities
// and puts it to rest.
void Rigidbody::ResetVelocity() {
    SetVelocity(core::Vec3(0));
    SetAngularVelocity(core::Vec3(0));
}

core::Vec3 Rigidbody::GetPointVelocity(const core::Vec3& worldPoint) const {
    detail::BodyRecord* r = Simulated();
    // Velocity plus spin cross arm: a spin of (0, 2, 0) at an arm of (1, 0, 0) adds (0, 0, -2).
    // With no body, the object's position stands in for the centre of mass.
    if (!r) return velocity + glm::cross(angularVelocity, worldPoint - Position());
    return ToVec(r->rb->getVelocityInLocalPoint(ToBt(worldPoint) - r->rb->getCenterOfMassPosition()));
}

void Rigidbody::AddForce(const core::Vec3& force, ForceMode mode) {
    detail::BodyRecord* r = Simulated();
    if (!r || isKinematic || r->frozen) return;
    btRigidBody& rb = *r->rb;
    btVector3 f = ToBt(force);
    // Uses the simulated mass, not `mass`, to match what Bullet divides by. At mass 0, an
    // Acceleration of 10 becomes 0.1 N on 0.01 kg, which is 10 m/s² again; multiplying by 0 would
    // give no motion.
    float m = SimulatedMass();
    switch (mode) {
    case ForceMode::Force: rb.applyCentralForce(f); break;
    case ForceMode::Acceleration: rb.applyCentralForce(f * m); break;
    case ForceMode::Impulse: rb.applyCentralImpulse(f); break;
    case ForceMode::VelocityChange: rb.applyCentralImpulse(f * m); break;
    }
    rb.activate(true); // forces do not wake a sleeping body by themselves
    r->touched = true;
}

void Rigidbody::AddForceAtPosition(const core::Vec3& force, const core::Vec3& worldPosition, ForceMode mode) {
    detail::BodyRecord* r = Simulated();
    if (!r || isKinematic || r->frozen) return;
    btRigidBody& rb = *r->rb;
    btVector3 f = ToBt(force);
    // Bullet expects the arm from the centre of mass in world axes, not a world position. A zero
    // arm gives no turning.
    btVector3 arm = ToBt(worldPosition) - rb.getCenterOfMassPosition();
    float m = SimulatedMass();
    switch (mode) {
    case ForceMode::Force: rb.applyForce(f, arm); break;
    case ForceMode::Acceleration: rb.applyForce(f * m, arm); break;
    case ForceMode::Impulse: rb.applyImpulse(f, arm); break;
    case ForceMode::VelocityChange: rb.applyImpulse(f * m, arm); break;
    }
    rb.activate(true);
    r->touched = true;
}

void Rigidbody::AddTorque(const core::Vec3& torque, ForceMode mode) {
    detail::BodyRecord* r = Simulated();
    if (!r || isKinematic || r->frozen) return;
    btRigidBody& rb = *r->rb;
    btVector3 t = ToBt(torque);
    if (mode == ForceMode::Acceleration || mode == ForceMode::VelocityChange) {
        // Scale by the world inertia; frozen axes (zero inverse) stay frozen.
        btVector3 inverse = rb.getInvInertiaDiagLocal();
        // Inverts each principal moment back: an inverse of 0.5 gives 2, so 3 rad/s² about that
        // axis needs a torque of 6 N·m.
        btVector3 diagonal(inverse.x() > 0 ? 1 / inverse.x() : 0, inverse.y() > 0 ? 1 / inverse.y() : 0,
                           inverse.z() > 0 ? 1 / inverse.z() : 0);
        const btMatrix3x3& basis = rb.getWorldTransform().getBasis();
        // Read from right to left: turn the wanted acceleration into the body's principal axes,
        // scale by the moments, then turn the result back to world axes.
        t = basis.scaled(diagonal) * basis.transpose() * t;
    }
    if (mode == ForceMode::Force || mode == ForceMode::Acceleration)
        rb.applyTorque(t);
    else
        rb.applyTorqueImpulse(t);
    rb.activate(true);
    r->touched = true;
}

void Rigidbody::MovePosition(const core::Vec3& position) {
    // Without a record no step would carry out the move, so the transform is set at once.
    if (!record) {
        GetTransform().SetPosition(position);
        return;
    }
    // The transform is left alone here, so Position still returns the old place. A later call
    // before the move is carried out replaces this target; rotation has its own flag and target.
    record->pendingMove = true;
    record->movePosition = position;
}

void Rigidbody::MoveRotation(const core::Quat& rotation) {
    if (!record) {
        GetTransform().SetRotation(rotation);
        return;
    }
    record->pendingRotate = true;
    record->moveRotation = rotation;
}

core::Vec3 Rigidbody::Position() const { return GetTransform().Position(); }
core::Quat Rigidbody::Rotation() const { return GetTransform().Rotation(); }

core::Vec3 Rigidbody::WorldCenterOfMass() const {
    detail::BodyRecord* r = Simulated();
    return r ? ToVec(r->rb->getCenterOfMassPosition()) : Position();
}

core::Vec3 Rigidbody::InertiaTensor() const {
    detail::BodyRecord* r = Simulated();
    // Applies the mass floor directly instead of calling SimulatedMass, which would make the
    // tensor of a kinematic body zero.
    return r ? ToVec(r->inertiaPerKg) * std::max(mass, MIN_DYNAMIC_MASS) : core::Vec3(0);
}

core::Quat Rigidbody::InertiaTensorRotation() const {
    detail::BodyRecord* r = Simulated();
    return r ? detail::ToQuat(r->comOffset.getRotation()) : core::IdentityQuat();
}

void Rigidbody::Sleep() {
    detail::BodyRecord* r = Simulated();
    // With a threshold of 0 the body is held in DISABLE_DEACTIVATION, and the forced state below
    // would overwrite that.
    if (!r || isKinematic || sleepThreshold <= 0) return;
    r->rb->setLinearVelocity(btVector3(0, 0, 0));
    r->rb->setAngularVelocity(btVector3(0, 0, 0));
    r->rb->forceActivationState(ISLAND_SLEEPING);
}

void Rigidbody::WakeUp() {
    detail::BodyRecord* r = Simulated();
    if (r && !isKinematic && sleepThreshold > 0) r->rb->activate(true);
}

bool Rigidbody::IsSleeping() const {
    detail::BodyRecord* r = Simulated();
    return r && r->rb->getActivationState() == ISLAND_SLEEPING;
}

bool Rigidbody::IsFrozen() const { return record && record->frozen; }

void Rigidbody::OnEnable() {
    // With no world yet this does nothing; the PhysicsWorld constructor calls AdoptExisting for
    // what is already there.
    if (auto* world = detail::WorldOf(*this)) world->AddBody(*this);
}

void Rigidbody::OnDisable() {
    if (!record) return;
    if (auto* world = detail::WorldOf(*this)) world->RemoveBody(*this);
}

} // namespace lurch::engine::physics
