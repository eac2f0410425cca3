#pragma once
// From a Bullet object (and a compound child index) back to the records that own it.
// Private to the module.
#include <BulletCollision/CollisionDispatch/btCollisionObject.h>

#include "engine/physics/detail/BodyRecord.h"
#include "engine/physics/detail/ColliderRecord.h"

namespace lurch::engine::physics::detail {

// The collider a contact or hit on `object` belongs to; `index` is the child of a compound.
inline ColliderRecord* ResolveCollider(const btCollisionObject* object, int index) {
    switch (object->getUserIndex()) {
    case OWNER_COLLIDER:
        return static_cast<ColliderRecord*>(object->getUserPointer());
    case OWNER_BODY: {
        auto* body = static_cast<BodyRecord*>(object->getUserPointer());
        if (body->solids.empty()) return nullptr;
        if (body->solids.size() == 1 || index < 0 || size_t(index) >= body->solids.size()) return body->solids[0];
        return body->solids[size_t(index)];
    }
    default:
        return nullptr;
    }
}

inline Rigidbody* BodyOf(const ColliderRecord& record) { return record.body ? record.body->body : nullptr; }

} // namespace lurch::engine::physics::detail
