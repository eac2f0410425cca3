#pragma once
// The world's state for one enabled Rigidbody. Private to the module.
#include <cstdint>
#include <memory>
#include <vector>

#include <BulletCollision/CollisionShapes/btCompoundShape.h>
#include <BulletCollision/CollisionShapes/btEmptyShape.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>

#include "engine/core/Math.h"

namespace lurch::engine::core {
class Transform;
}
namespace lurch::engine::physics {
class Rigidbody;
}

namespace lurch::engine::physics::detail {

struct ColliderRecord;

struct BodyRecord {
    Rigidbody* body = nullptr;
    core::Transform* transform = nullptr; // the body's, cached: read and written every step
    uint64_t seq = 0;
    std::unique_ptr<btRigidBody> rb;
    std::unique_ptr<btCompoundShape> compound; // when several solid colliders
    std::unique_ptr<btEmptyShape> empty;       // when none
    // The Bullet body frame (centre of mass, principal axes) in the object's unscaled frame.
    btTransform comOffset = btTransform::getIdentity();
    btTransform comInverse = btTransform::getIdentity();
    bool comIsOrigin = true; // the body frame is the object's own (one centred shape)
    btVector3 inertiaPerKg{0.1f, 0.1f, 0.1f};
    std::vector<ColliderRecord*> colliders; // attached, in enable order
    std::vector<ColliderRecord*> solids;    // those in the shape, by child index
    bool hasFollowers = false;              // triggers riding on the body
    bool dirty = false;  // queued for a rebuild
    bool inWorld = false;
    bool frozen = false;
    bool awake = false;  // was simulated awake in the last step
    bool touched = true; // velocities or forces set by a script since the last step
    core::Vec3 lastPosition{0}; // object pose last written or applied
    core::Quat lastRotation{1, 0, 0, 0};
    btTransform lastGood = btTransform::getIdentity();
    btVector3 preStepVelocity{0, 0, 0};
    bool pendingMove = false;
    bool pendingRotate = false;
    core::Vec3 movePosition{0};
    core::Quat moveRotation{1, 0, 0, 0};
    bool kinematicMoved = false; // moved by MovePosition/MoveRotation this step: write back
    int depth = 0;
    int layer = 0;
};

} // namespace lurch::engine::physics::detail
