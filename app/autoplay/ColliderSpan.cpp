/*
 * Boxes a collider's shape in its object's local frame, carries the eight corners through the
 * transform and keeps the least and greatest projection on the axis. The axis is not normalised
 * here, so the span is in metres only for a unit axis.
 */
#include "app/autoplay/ColliderSpan.h"

#include <algorithm>
#include <limits>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"

namespace lurch::app::autoplay {

using engine::core::Vec3;

namespace {

// Half extents of a shape in its object's unscaled local units.
Vec3 HalfExtents(const engine::physics::ColliderShape& shape) {
    using Kind = engine::physics::ColliderShape::Kind;
    switch (shape.kind) {
    case Kind::Box: return shape.size * 0.5f;
    case Kind::Sphere: return Vec3(shape.radius);
    case Kind::Capsule: {
        Vec3 half(shape.radius);
        // The height counts both caps: radius 0.5 and height 2 reach 1 along the axis.
        half[std::clamp(shape.direction, 0, 2)] = std::max(shape.radius, shape.height * 0.5f);
        return half;
    }
    case Kind::Mesh: break;
    }
    // The box is symmetric, so vertices from 1 to 3 give a half extent of 3; without vertices it
    // is a point.
    Vec3 extent(0);
    if (shape.vertices)
        for (const Vec3& v : *shape.vertices) extent = glm::max(extent, glm::abs(v));
    return extent;
}

} // namespace

Span SpanAlong(const engine::physics::Collider& collider, const Vec3& axis) {
    const engine::core::Transform& t = collider.GetSceneObject().GetTransform();
    const Vec3 half = HalfExtents(collider.Shape());
    // Starts inside out, so the first corner sets both ends.
    Span span{std::numeric_limits<float>::max(), std::numeric_limits<float>::lowest()};
    for (int corner = 0; corner < 8; ++corner) {
        // Bits 0, 1 and 2 pick the signs of x, y and z: corner 5 is (+, -, +).
        const Vec3 sign{corner & 1 ? 1.0f : -1.0f, corner & 2 ? 1.0f : -1.0f, corner & 4 ? 1.0f : -1.0f};
        const float at = glm::dot(t.TransformPoint(collider.Center() + sign * half), axis);
        span.lo = std::min(span.lo, at), span.hi = std::max(span.hi, at);
    }
    return span;
}

} // namespace lurch::app::autoplay
