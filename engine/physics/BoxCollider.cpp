/*
 * Stores a box's edge lengths and hands them to the world as a ColliderShape; direct calls and the
 * "size" property both write through SetSize, so ShapeChanged follows each write.
 */
#include "engine/physics/BoxCollider.h"

namespace lurch::engine::physics {

void BoxCollider::Describe(core::TypeBuilder<BoxCollider>& t) {
    t.Base<Collider>();
    t.Property("size", [](const BoxCollider& c) { return c.size; }, [](BoxCollider& c, core::Vec3 v) { c.SetSize(v); });
}

void BoxCollider::SetSize(const core::Vec3& value) {
    size = value;
    ShapeChanged();
}

ColliderShape BoxCollider::Shape() const {
    ColliderShape shape;
    shape.kind = ColliderShape::Kind::Box;
    shape.size = size;
    return shape;
}

} // namespace lurch::engine::physics
