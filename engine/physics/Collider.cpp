/*
 * Ties a collider's life to the physics world: enabling adds it, disabling or destroying removes
 * it, and edits in between are reported as changes. A null `record` means the world does not hold
 * this collider, so edits then only update the fields.
 */
#include "engine/physics/Collider.h"

#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/WorldOf.h"

namespace lurch::engine::physics {

void Collider::Describe(core::TypeBuilder<Collider>& t) {
    t.Property("center", [](const Collider& c) { return c.center; }, [](Collider& c, core::Vec3 v) { c.SetCenter(v); });
    t.Property("isTrigger", [](const Collider& c) { return c.isTrigger; }, [](Collider& c, bool v) { c.SetIsTrigger(v); });
}

Collider::~Collider() {
    // Registered without OnEnable having run (adopted during a batch), then destroyed.
    if (record)
        if (auto* world = detail::WorldOf(*this)) world->RemoveCollider(*this);
}

void Collider::SetCenter(const core::Vec3& value) {
    center = value;
    ShapeChanged();
}

void Collider::SetIsTrigger(bool value) {
    // Writing the same value again causes no rebuild.
    if (isTrigger == value) return;
    isTrigger = value;
    ShapeChanged();
}

void Collider::ShapeChanged() {
    if (!record) return;
    if (auto* world = detail::WorldOf(*this)) world->ColliderChanged(*this);
}

// Walks up from the collider's own object and skips disabled bodies: with a disabled body on the
// parent and an enabled one on the grandparent, the grandparent's is returned.
Rigidbody* Collider::AttachedRigidbody() const {
    for (const core::Transform* t = &GetTransform(); t; t = t->Parent())
        if (auto* body = t->GetSceneObject().GetComponent<Rigidbody>(); body && body->IsActiveAndEnabled()) return body;
    return nullptr;
}

core::Transform& Collider::Root() const { return GetTransform().Root(); }

void Collider::OnEnable() {
    if (auto* world = detail::WorldOf(*this)) world->AddCollider(*this);
}

void Collider::OnDisable() {
    if (!record) return;
    if (auto* world = detail::WorldOf(*this)) world->RemoveCollider(*this);
}

} // namespace lurch::engine::physics
