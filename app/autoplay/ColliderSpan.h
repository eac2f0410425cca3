#pragma once
// How much of a level axis a collider's shape covers, in world metres: the box around the shape
// in its object's frame, its corners projected on the axis. Good enough for a player's eye,
// which judges a thing by its outline, not by its exact surface.
#include "engine/core/Math.h"

namespace lurch::engine::physics {
class Collider;
}

namespace lurch::app::autoplay {

struct Span {
    float lo = 0, hi = 0;
};

// The span of dot(point, axis) over the collider's box corners.
Span SpanAlong(const engine::physics::Collider& collider, const engine::core::Vec3& axis);

} // namespace lurch::app::autoplay
