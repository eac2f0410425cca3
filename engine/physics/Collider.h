#pragma once
// Base of every collider. A collider on an object at or below a Rigidbody is part of that
// body (several of them form a compound); one with no body above it is static and follows
// its object when a script moves it. Triggers report overlaps instead of colliding.
#include "engine/core/Component.h"
#include "engine/core/Reflect.h"
#include "engine/physics/ColliderShape.h"

namespace lurch::engine::physics {

class Rigidbody;
namespace detail {
struct ColliderRecord;
class WorldImpl;
} // namespace detail

class Collider : public core::Component {
    LURCH_TYPE(Collider)
public:
    ~Collider() override;
    // Driven by the physics world, not by the frame lists.
    bool IsBehaviour() const override { return false; }

    core::Vec3 Center() const { return center; }
    void SetCenter(const core::Vec3& value);
    bool IsTrigger() const { return isTrigger; }
    void SetIsTrigger(bool value);

    // The body this collider moves with: the nearest enabled Rigidbody on its object or
    // above it; null for a static collider.
    Rigidbody* AttachedRigidbody() const;
    // The top of this collider's hierarchy (a runner's root for any part of its ragdoll).
    core::Transform& Root() const;

    virtual ColliderShape Shape() const = 0;

    void OnEnable() override;
    void OnDisable() override;

protected:
    // A shape value changed: the world rebuilds this collider before its next step or query.
    void ShapeChanged();

private:
    friend class detail::WorldImpl;
    core::Vec3 center{0};
    bool isTrigger = false;
    detail::ColliderRecord* record = nullptr;
};

} // namespace lurch::engine::physics
