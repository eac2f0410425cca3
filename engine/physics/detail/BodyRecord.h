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
class SceneObject;
class Transform;
} // namespace lurch::engine::core
namespace lurch::engine::physics {
class Rigidbody;
}

namespace lurch::engine::physics::detail {

struct ColliderRecord;

struct BodyRecord {
    // What every step reads before and after Bullet comes first, so that going through all
    // bodies touches as few cache lines as possible; the rest follows.
    Rigidbody* body = nullptr;
    core::Transform* transform = nullptr; // the body's, cached: read and written every step
    core::SceneObject* object = nullptr;  // the body's, cached: its layer is read every step
    std::unique_ptr<btRigidBody> rb;
    // The collider all contacts on the body belong to when it has exactly one solid, with
    // its enable order: contact gathering reads them for every touching pair.
    ColliderRecord* sole = nullptr;
    uint64_t soleSeq = 0;
    int depth = -1; // levels below the root; unknown at first, so a new body gets the order sorted
    int layer = 0;
    bool inWorld = false;
    bool frozen = false;
    bool awake = false;   // was simulated awake in the last step
    bool touched = true;  // velocities or forces set by a script since the last step
    bool comIsOrigin = true; // the body frame is the object's own (one centred shape)
    bool hasFollowers = false; // triggers riding on the body
    bool severalSolids = false; // a contact names its collider by child index
    bool pendingMove = false;
    bool pendingRotate = false;
    bool kinematicMoved = false; // moved by MovePosition/MoveRotation this step: write back
    bool dirty = false;          // queued for a rebuild
    core::Vec3 lastPosition{0};  // object pose last written or applied
    core::Quat lastRotation{1, 0, 0, 0};
    btVector3 preStepVelocity{0, 0, 0};
    btTransform lastGood = btTransform::getIdentity();
    // The Bullet body frame (centre of mass, principal axes) in the object's unscaled frame.
    btTransform comInverse = btTransform::getIdentity();
    btTransform comOffset = btTransform::getIdentity();

    uint64_t seq = 0;
    std::unique_ptr<btCompoundShape> compound; // when several solid colliders
    std::unique_ptr<btEmptyShape> empty;       // when none
    btVector3 inertiaPerKg{0.1f, 0.1f, 0.1f};
    std::vector<ColliderRecord*> colliders; // attached, in enable order
    std::vector<ColliderRecord*> solids;    // those in the shape, by child index
    core::Vec3 movePosition{0};
    core::Quat moveRotation{1, 0, 0, 0};
};

} // namespace lurch::engine::physics::detail
