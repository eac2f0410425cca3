/*
 * Binds two Bullet bodies for each joint and translates the joint's axes, angles, limits and
 * drives into Bullet's conventions. Update is the way in: a dirty frame runs DestroyConstraint,
 * Build and Apply in turn, while dirty settings alone run Apply on the existing constraint. All
 * state lives in the JointRecord, whose rest frame and anchor body survive a rebuild. BeforeStep
 * has to run ahead of each physics step, since it moves the anchor and adds spring torque that
 * Bullet does not carry over.
 */
#include "engine/physics/detail/JointBuilder.h"

#include <algorithm>

#include <btBulletDynamicsCommon.h>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/physics/ConeTwistJoint.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/Convert.h"
#include "engine/physics/detail/WorldImpl.h"

namespace lurch::engine::physics::detail {
namespace {

using core::DEG2RAD;

// Bullet measures a hinge's angle the other way round from ours (connected relative to own,
// right-handed about the axis), and drives its motor on the own-minus-connected speed.
constexpr float HINGE_SIGN = -1;
constexpr float HINGE_MOTOR_SIGN = -1;
// The 6-axis joint reads its middle Euler angle with asin: keep its limit off the pole.
constexpr float MAX_MIDDLE_ANGLE = 89.0f;
constexpr float ANCHOR_RADIUS = 0.01f;

// Our joint frame: X along the axis, Y along the secondary axis made perpendicular.
btTransform JointFrame(const Joint& joint, const core::Vec3& scale) {
    core::Vec3 x = joint.Axis();
    // A zero or non-finite axis falls back to X, because normalizing it would put NaN into the
    // constraint.
    x = glm::length(x) > 1e-6f && IsFinite(x) ? glm::normalize(x) : core::Vec3(1, 0, 0);
    core::Vec3 y = joint.SecondaryAxis();
    // Taking away the part along x leaves y perpendicular to it. A non-finite secondary axis
    // becomes zero here and takes the fallback below, as does one parallel to x.
    y = IsFinite(y) ? y - x * glm::dot(x, y) : core::Vec3(0);
    if (glm::length(y) < 1e-6f) {
        // The helper must not be nearly parallel to x, or the projection would vanish again. With
        // both axes at (0, 1, 0), x.y is 1, so Z is picked, giving y = (0, 0, 1) and z = (1, 0,
        // 0).
        core::Vec3 other = std::abs(x.y) < 0.9f ? core::Vec3(0, 1, 0) : core::Vec3(0, 0, 1);
        y = other - x * glm::dot(x, other);
    }
    y = glm::normalize(y);
    core::Vec3 z = glm::cross(x, y);
    // btMatrix3x3 takes its elements row by row, so x, y and z end up as the columns.
    btMatrix3x3 basis(x.x, y.x, z.x, x.y, y.y, z.y, x.z, y.z, z.z);
    return btTransform(basis, ToBt(joint.Anchor() * scale));
}

// Bullet's hinge turns about Z of its frames; ours about X.
btTransform HingeFrame(const btTransform& frame) {
    // A quarter turn about Y carries Z onto X, so column 2 of the result is the joint axis;
    // BeforeStep reads it back from there.
    return frame * btTransform(btQuaternion(btVector3(0, 1, 0), SIMD_HALF_PI));
}

// A null result has two meanings, told apart by `missing`: false means no body was given, true
// means there is one but it is not in the world, and Build then binds nothing.
BodyRecord* Simulated(Rigidbody* body, bool& missing) {
    missing = false;
    if (!body) return nullptr;
    BodyRecord* r = WorldImpl::RecordOf(*body);
    if (!r || !r->rb || !r->inWorld) {
        missing = true;
        return nullptr;
    }
    return r;
}

// XYZ Euler angles as Bullet's 6-axis joint reads a relative rotation.
btVector3 EulerXYZ(const core::Quat& q) {
    btMatrix3x3 m(ToBt(glm::normalize(q)));
    // Rounding can push the element just past 1, where asin gives NaN. For a 30 degree turn about
    // Y it is 0.5, and the middle angle comes out as 30 degrees.
    btScalar sy = btClamped(m[0][2], btScalar(-1), btScalar(1));
    return btVector3(btAtan2(-m[1][2], m[2][2]), btAsin(sy), btAtan2(-m[0][1], m[0][0]));
}

} // namespace

void JointBuilder::Update(JointRecord& j) {
    if (j.frameDirty) {
        // Cleared first, so a Build that returns without a constraint is not retried until
        // something sets the flag again.
        j.frameDirty = false;
        DestroyConstraint(j);
        Build(j);
        // A new constraint starts with Bullet's defaults, so the settings must be applied even if
        // none of them changed.
        j.settingsDirty = true;
    }
    if (j.settingsDirty && j.constraint) Apply(j);
    j.settingsDirty = false;
}

void JointBuilder::DestroyConstraint(JointRecord& j) {
    if (j.constraint) {
        // The Bullet world keeps a raw pointer to the constraint, so it has to be removed there
        // before the record frees it.
        world.Dynamics().removeConstraint(j.constraint.get());
        j.constraint.reset();
    }
    j.own = j.connected = nullptr;
}

// Releases the user before what it uses: the constraint refers to the anchor body, and the body to
// its shape.
void JointBuilder::Destroy(JointRecord& j) {
    DestroyConstraint(j);
    if (j.anchor) {
        if (j.anchorInWorld) world.RemoveObject(*j.anchor);
        j.anchorInWorld = false;
        j.anchor.reset();
        j.anchorShape.reset();
    }
}

void JointBuilder::PlaceAnchor(JointRecord& j) {
    core::Transform& t = *j.transform;
    core::Vec3 p = t.Position();
    core::Quat q = t.Rotation();
    if (!j.anchor) {
        j.anchorShape = std::make_unique<btSphereShape>(ANCHOR_RADIUS);
        btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, j.anchorShape.get());
        j.anchor = std::make_unique<btRigidBody>(info);
        // Bullet flags a body of zero mass as static; as a kinematic one it gets a velocity
        // derived from its moves.
        j.anchor->setCollisionFlags((j.anchor->getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT) |
                                    btCollisionObject::CF_KINEMATIC_OBJECT);
        j.anchor->forceActivationState(DISABLE_DEACTIVATION);
        // With this owner index the query filter turns the object down and ResolveCollider returns
        // null, so queries pass over the anchor.
        j.anchor->setUserIndex(OWNER_ANCHOR);
        j.anchor->setUserPointer(&j);
        j.anchor->setWorldTransform(ToBt(p, q));
        // The previous pose starts equal to the current one, otherwise the first step would take
        // the placement for a move and give the anchor a velocity.
        j.anchor->setInterpolationWorldTransform(j.anchor->getWorldTransform());
        j.anchorLastPosition = p;
        j.anchorLastRotation = q;
    }
    if (!j.anchorInWorld) {
        world.AddBodyObject(*j.anchor, 0, false);
        j.anchorInWorld = true;
    }
    if ((p != j.anchorLastPosition || q != j.anchorLastRotation) && IsFinite(p) && IsFinite(q)) {
        // A move, not a jump: the solver sees the anchor's speed and the pull stays smooth.
        j.anchor->setWorldTransform(ToBt(p, q));
        j.anchorLastPosition = p;
        j.anchorLastRotation = q;
    }
}

// Each early return leaves the record as DestroyConstraint did, with no constraint and no bound
// bodies, and Update then skips Apply. The own side is body A, and the connected side or the world
// is body B; the signs in Apply and BeforeStep rely on that order.
void JointBuilder::Build(JointRecord& j) {
    Joint& joint = *j.joint;
    core::SceneObject& object = joint.GetSceneObject();
    bool ownMissing = false, connectedMissing = false;
    Rigidbody* ownBody = object.GetComponent<Rigidbody>();
    if (ownBody && !WorldImpl::RecordOf(*ownBody)) ownBody = nullptr; // disabled: the object itself anchors
    BodyRecord* own = Simulated(ownBody, ownMissing);
    Rigidbody* connectedBody = joint.ConnectedBody();
    BodyRecord* connected = Simulated(connectedBody, connectedMissing);
    if (ownMissing || connectedMissing) return; // frozen or not simulated: nothing to bind
    if (connectedBody && connectedBody == ownBody) {
        core::Log::Error("Physics: " + std::string(joint.TypeName()) + " on " + object.Path() +
                         " is connected to its own body; it does nothing");
        return;
    }
    bool ownDynamic = own && !own->rb->isKinematicObject();
    if (!connected && !ownDynamic) return; // nothing would move

    core::Transform& t = object.GetTransform();
    btTransform local = JointFrame(joint, t.LossyScale());
    btRigidBody* a = nullptr;
    btTransform frameA, jointWorld;
    if (own) {
        a = own->rb.get();
        // Bullet's body frame sits at the centre of mass, and comInverse leads there from the
        // object's frame. With an unrotated offset of (0, 1, 0), an anchor at the object's origin
        // lands at (0, -1, 0).
        frameA = own->comInverse * local;
    } else {
        PlaceAnchor(j);
        a = j.anchor.get();
        frameA = local;
    }
    // From the transforms, like the connected side: a script may have moved either this
    // frame, before the bodies catch up at the step.
    jointWorld = ToBt(t.Position(), t.Rotation()) * local;

    btRigidBody* b = nullptr;
    btTransform frameB;
    if (connected) {
        core::Transform& ct = connectedBody->GetTransform();
        // The rest frame is taken once per connected body. A rebuild while the bodies are
        // displaced therefore keeps the old zero for angles and offsets instead of making the
        // present pose the new one.
        if (!j.haveRestFrame || j.restTarget != connectedBody) {
            btTransform connectedPose = ToBt(ct.Position(), ct.Rotation());
            j.restFrame = connectedPose.inverse() * jointWorld;
            core::Vec3 scale = ct.LossyScale();
            if (joint.AutoConfigureConnectedAnchor()) {
                core::Vec3 safe = glm::max(glm::abs(scale), core::Vec3(1e-9f)) * glm::sign(scale);
                // The rest frame is unscaled while connectedAnchor is in the object's scaled
                // space: an offset of 2 under a scale of 4 is stored as 0.5. The sign is kept for
                // mirrored objects.
                joint.connectedAnchor = ToVec(j.restFrame.getOrigin()) / safe;
            } else {
                // Only the position comes from the given anchor; the orientation still follows the
                // pose at connection.
                j.restFrame.setOrigin(ToBt(joint.ConnectedAnchor() * scale));
            }
            j.haveRestFrame = true;
            j.restTarget = connectedBody;
        }
        b = connected->rb.get();
        frameB = connected->comInverse * j.restFrame;
    } else {
        if (!j.haveRestFrame || j.restTarget) {
            j.restFrame = jointWorld;
            j.haveRestFrame = true;
            j.restTarget = nullptr;
        }
        // Bullet's shared fixed body sits at the identity pose, so a world-space frame is already
        // in its local space.
        b = &btTypedConstraint::getFixedBody();
        frameB = j.restFrame;
    }

    switch (joint.Kind()) {
    case JointKind::Fixed:
    case JointKind::Configurable:
        j.constraint = std::make_unique<btGeneric6DofSpring2Constraint>(*a, *b, frameA, frameB, RO_XYZ);
        break;
    case JointKind::Hinge:
        // The last argument decides the sign of the angle Bullet reports, so HINGE_SIGN holds only
        // while it stays false.
        j.constraint = std::make_unique<btHingeConstraint>(*a, *b, HingeFrame(frameA), HingeFrame(frameB), false);
        break;
    case JointKind::ConeTwist:
        j.constraint = std::make_unique<btConeTwistConstraint>(*a, *b, frameA, frameB);
        break;
    }
    // Bullet's flag disables collisions between the linked bodies, hence the negation.
    world.Dynamics().addConstraint(j.constraint.get(), !joint.EnableCollision());
    j.own = own;
    j.connected = connected;
    for (btRigidBody* body : {a, b})
        if (!body->isStaticOrKinematicObject()) body->activate(true);
}

void JointBuilder::Apply(JointRecord& j) {
    float dt = float(world.GetRuntime().GetTime().fixedDeltaTime);
    Joint& joint = *j.joint;
    // Assigned for each kind of joint, so that BeforeStep may cast to HingeJoint whenever it is
    // true.
    j.springDriven = joint.Kind() == JointKind::Hinge && static_cast<HingeJoint&>(joint).UseSpring();
    switch (joint.Kind()) {
    case JointKind::Fixed: {
        auto& c = static_cast<btGeneric6DofSpring2Constraint&>(*j.constraint);
        for (int i = 0; i < 6; ++i) c.setLimit(i, 0, 0);
        break;
    }
    case JointKind::Hinge: {
        auto& h = static_cast<HingeJoint&>(joint);
        auto& c = static_cast<btHingeConstraint&>(*j.constraint);
        if (h.UseLimits()) {
            float lo = h.Limits().min * DEG2RAD * HINGE_SIGN, hi = h.Limits().max * DEG2RAD * HINGE_SIGN;
            // The sign flip swaps the ends: limits of -30 and 90 degrees become 30 and -90, which
            // must be sorted to [-90, 30], or Bullet would take the hinge as free.
            c.setLimit(std::min(lo, hi), std::max(lo, hi), 0.9f, 0.3f, 1.0f);
        } else {
            c.setLimit(1, -1); // a lower limit above the upper one means free
        }
        // Bullet caps this motor by impulse per step, so the force is multiplied by the step
        // length: 100 over 0.02 s gives 2.
        c.enableAngularMotor(h.UseMotor(), HINGE_MOTOR_SIGN * h.Motor().targetVelocity * DEG2RAD,
                             std::max(0.0f, h.Motor().force) * dt);
        break;
    }
    case JointKind::ConeTwist: {
        auto& k = static_cast<ConeTwistJoint&>(joint);
        auto& c = static_cast<btConeTwistConstraint&>(*j.constraint);
        c.setLimit(k.SwingSpan1() * DEG2RAD, k.SwingSpan2() * DEG2RAD, k.TwistSpan() * DEG2RAD,
                   std::clamp(k.Softness(), 0.0f, 1.0f), 0.3f, 1.0f);
        c.setDamping(std::max(0.0f, k.Damping()));
        c.enableMotor(k.UseMotor());
        if (k.UseMotor()) {
            c.setMaxMotorImpulse(std::max(0.0f, k.MaxMotorForce()) * dt);
            // Bullet wants the own frame relative to the connected one.
            c.setMotorTargetInConstraintSpace(ToBt(glm::inverse(glm::normalize(k.TargetRotation()))));
        }
        break;
    }
    case JointKind::Configurable: {
        auto& k = static_cast<ConfigurableJoint&>(joint);
        auto& c = static_cast<btGeneric6DofSpring2Constraint&>(*j.constraint);
        // Bullet measures the own frame relative to the connected one: the inverse of ours.
        btVector3 angles = EulerXYZ(glm::inverse(k.TargetRotation()));
        // Indices 0 to 2 are the linear axes and 3 to 5 the angular ones, so i = 4 is the turn
        // about Y.
        for (int i = 0; i < 6; ++i) {
            bool linear = i < 3;
            int axis = i % 3;
            ConfigurableJointMotion motion = linear ? k.LinearMotion(axis) : k.AngularMotion(axis);
            float lo = 0, hi = 0;
            if (linear) {
                lo = -k.LinearLimit();
                hi = k.LinearLimit();
            } else if (axis == 0) {
                // Reversed like the angles: our [low, high] is Bullet's [-high, -low].
                lo = -k.HighAngularXLimit() * DEG2RAD;
                // With a low limit of -20 and a high one of 45 degrees, lo is -45 and hi is 20.
                hi = -k.LowAngularXLimit() * DEG2RAD;
            } else {
                // Y is the middle angle, so a limit of 120 degrees is cut to 89 there, while Z may
                // reach 180. Both ranges are symmetric, so the reversed angles do not affect them.
                float limit = std::min(axis == 1 ? k.AngularYLimit() : k.AngularZLimit(),
                                       axis == 1 ? MAX_MIDDLE_ANGLE : 180.0f);
                lo = -limit * DEG2RAD;
                hi = limit * DEG2RAD;
            }
            if (motion == ConfigurableJointMotion::Locked)
                c.setLimit(i, 0, 0);
            else if (motion == ConfigurableJointMotion::Free)
                c.setLimit(i, 1, -1); // a lower limit above the upper one means free
            else
                c.setLimit(i, std::min(lo, hi), std::max(lo, hi));
            JointDrive drive = linear ? k.LinearDrive(axis) : k.AngularDrive(axis);
            bool spring = drive.positionSpring > 0 || drive.positionDamper > 0;
            // Called for both states, so that a spring switched off since the last Apply stops
            // acting.
            c.enableSpring(i, spring);
            if (spring) {
                c.setStiffness(i, std::max(0.0f, drive.positionSpring));
                c.setDamping(i, std::max(0.0f, drive.positionDamper));
                c.setEquilibriumPoint(i, linear ? k.TargetPosition()[axis] : angles[axis]);
            }
            float velocity = linear ? k.TargetVelocity()[axis] : -k.TargetAngularVelocity()[axis];
            // A target velocity of zero turns the motor off rather than braking the axis; holding
            // it back is left to the damper.
            bool motor = velocity != 0 && drive.maximumForce > 0;
            c.enableMotor(i, motor);
            if (motor) {
                c.setTargetVelocity(i, velocity);
                // This constraint takes a force, unlike the hinge and cone-twist motors, so there
                // is no factor of dt.
                c.setMaxMotorForce(i, drive.maximumForce);
            }
        }
        break;
    }
    }
    // Sleeping bodies would not respond to the new limits or targets until something else woke
    // them.
    for (btRigidBody* body : {&j.constraint->getRigidBodyA(), &j.constraint->getRigidBodyB()})
        if (!body->isStaticOrKinematicObject()) body->activate(true);
}

float JointBuilder::HingeAngle(const JointRecord& j) {
    if (!j.constraint || j.joint->Kind() != JointKind::Hinge) return 0;
    return HINGE_SIGN * static_cast<btHingeConstraint&>(*j.constraint).getHingeAngle();
}

void JointBuilder::BeforeStep(JointRecord& j) {
    if (j.anchor && j.anchorInWorld) PlaceAnchor(j);
    // Set when the settings were last applied, which any change to them queues.
    if (!j.constraint || !j.springDriven) return;
    auto& h = static_cast<HingeJoint&>(*j.joint);
    auto& c = static_cast<btHingeConstraint&>(*j.constraint);
    btRigidBody& a = c.getRigidBodyA();
    btRigidBody& b = c.getRigidBodyB();
    // Column 2 is the joint axis, as HingeFrame placed it, here turned into world space by body A.
    btVector3 axis = a.getWorldTransform().getBasis() * c.getFrameOffsetA().getBasis().getColumn(2);
    // Connected minus own, the same sense as HingeAngle, so the damper opposes the motion the
    // spring sees.
    float speed = (b.getAngularVelocity() - a.getAngularVelocity()).dot(axis);
    JointSpring s = h.Spring();
    // The spring constant is per radian: with spring 10, target 90 degrees, angle 0, damper 1 and
    // speed 2, the torque is 15.7 - 2 = 13.7.
    float torque = s.spring * (s.targetPosition * DEG2RAD - HingeAngle(j)) - s.damper * speed;
    if (!std::isfinite(torque)) return;
    // The two sides get equal and opposite torques, and a static or kinematic side gets none.
    // Waking them each step keeps a body from falling asleep short of the target.
    if (!b.isStaticOrKinematicObject()) {
        b.applyTorque(axis * torque);
        b.activate();
    }
    if (!a.isStaticOrKinematicObject()) {
        a.applyTorque(-axis * torque);
        a.activate();
    }
}

} // namespace lurch::engine::physics::detail
