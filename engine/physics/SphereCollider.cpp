/*
 * Exposes a sphere's radius as a property and hands it, unscaled, to the physics module as a shape
 * description.
 */
#include "engine/physics/SphereCollider.h"

namespace lurch::engine::physics {

void SphereCollider::Describe(core::TypeBuilder<SphereCollider>& t) {
    t.Base<Collider>();
    // Writes go through SetRadius so that ShapeChanged runs for them too.
    t.Property("radius", [](const SphereCollider& c) { return c.radius; }, [](SphereCollider& c, float v) { c.SetRadius(v); });
}

void SphereCollider::SetRadius(float value) {
    radius = value;
    ShapeChanged();
}

ColliderShape SphereCollider::Shape() const {
    ColliderShape shape;
    shape.kind = ColliderShape::Kind::Sphere;
    shape.radius = radius;
    return shape;
}

} // namespace lurch::engine::physics
