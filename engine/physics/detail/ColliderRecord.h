#pragma once
// The world's state for one enabled collider. Private to the module.
#include <cstdint>
#include <memory>

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>

#include "engine/core/Math.h"
#include "engine/physics/detail/ShapeFactory.h"

namespace lurch::engine::core {
class Transform;
}
namespace lurch::engine::physics {
class Collider;
}

namespace lurch::engine::physics::detail {

struct BodyRecord;

// What a Bullet object's user index says its user pointer is.
enum ObjectOwner : int { OWNER_NONE = 0, OWNER_BODY = 1, OWNER_COLLIDER = 2, OWNER_ANCHOR = 3 };

struct ColliderRecord {
    Collider* collider = nullptr;
    core::Transform* transform = nullptr; // the collider's, cached
    uint64_t seq = 0; // enable order: stable ordering across identical runs
    BodyRecord* body = nullptr; // attached body; null for static scenery
    bool dirty = false;         // queued to be placed again at the next flush
    bool isTrigger = false;
    std::unique_ptr<BuiltShape> shape;
    // Own Bullet object: a static collider, or a trigger riding on its body.
    std::unique_ptr<btCollisionObject> object;
    bool inWorld = false;
    int childIndex = -1;       // index among the body's solid shapes; -1 if not one
    btTransform local;         // trigger on a body: pose in the body frame
    btVector3 centerOffset{0, 0, 0}; // static: scaled centre in the object frame
    core::Vec3 lastPosition{0};      // static: object pose last applied
    core::Quat lastRotation{1, 0, 0, 0};
    int layer = 0;
};

} // namespace lurch::engine::physics::detail
