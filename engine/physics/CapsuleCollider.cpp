/*
 * Keeps a capsule's radius, height and axis, and copies them into a ColliderShape on request. Each
 * setter, whether called directly or through its property, stores the value and then calls
 * ShapeChanged, so three edits give three notices.
 */
#include "engine/physics/CapsuleCollider.h"

namespace lurch::engine::physics {

void CapsuleCollider::Describe(core::TypeBuilder<CapsuleCollider>& t) {
    t.Base<Collider>();
    t.Property("radius", [](const CapsuleCollider& c) { return c.radius; }, [](CapsuleCollider& c, float v) { c.SetRadius(v); });
    t.Property("height", [](const CapsuleCollider& c) { return c.height; }, [](CapsuleCollider& c, float v) { c.SetHeight(v); });
    t.Property("direction", [](const CapsuleCollider& c) { return c.direction; },
               [](CapsuleCollider& c, int v) { c.SetDirection(v); });
}

void CapsuleCollider::SetRadius(float value) {
    radius = value;
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float value) {
    height = value;
    ShapeChanged();
}

void CapsuleCollider::SetDirection(int axis) {
    direction = axis;
    ShapeChanged();
}

ColliderShape CapsuleCollider::Shape() const {
    ColliderShape shape;
    shape.kind = ColliderShape::Kind::Capsule;
    shape.radius = radius;
    // End-to-end height: the defaults, radius 0.5 and height 2, leave a straight part of 2 - 2 *
    // 0.5 = 1.
    shape.height = height;
    shape.direction = direction;
    return shape;
}

} // namespace lurch::engine::physics
