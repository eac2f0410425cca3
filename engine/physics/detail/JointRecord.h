#pragma once
// The world's state for one enabled joint. Private to the module.
#include <cstdint>
#include <memory>

#include <BulletCollision/CollisionShapes/btSphereShape.h>
#include <BulletDynamics/ConstraintSolver/btTypedConstraint.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>

#include "engine/core/Math.h"

namespace lurch::engine::core {
class Transform;
}
namespace lurch::engine::physics {
class Joint;
class Rigidbody;
} // namespace lurch::engine::physics

namespace lurch::engine::physics::detail {

struct BodyRecord;

struct JointRecord {
    Joint* joint = nullptr;
    core::Transform* transform = nullptr; // the joint's object's, cached
    uint64_t seq = 0;
    std::unique_ptr<btTypedConstraint> constraint;
    // Stands in for the joint's object when it has no body: kinematic, it follows the object.
    std::unique_ptr<btSphereShape> anchorShape;
    std::unique_ptr<btRigidBody> anchor;
    bool anchorInWorld = false;
    core::Vec3 anchorLastPosition{0};
    core::Quat anchorLastRotation{1, 0, 0, 0};
    BodyRecord* own = nullptr;       // bodies the constraint binds now
    BodyRecord* connected = nullptr;
    bool springDriven = false; // a hinge with its spring on: torques are applied before each step
    bool queued = false;
    bool frameDirty = true;
    bool settingsDirty = true;
    // The connected side's joint frame, fixed at connection: in the connected object's
    // unscaled frame, or in world space when the own body is held to the world.
    bool haveRestFrame = false;
    btTransform restFrame = btTransform::getIdentity();
    const Rigidbody* restTarget = nullptr; // the connected body the rest frame was taken for
};

} // namespace lurch::engine::physics::detail
