#pragma once
// A 2D shape for drawing sprites in code, as a signed distance in pixels (negative inside).
// Distances give anti-aliased edges for free and make outlines, rounding and unions one-liners.
// Coordinates are image pixels: origin top-left, y down.
#include <functional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/Rect.h"

namespace lurch::engine::ui {

class Shape {
public:
    using Fn = std::function<float(core::Vec2)>;

    static Shape Circle(core::Vec2 center, float radius);
    static Shape Ellipse(core::Vec2 center, core::Vec2 radii);
    static Shape RoundedRect(core::Vec2 min, core::Vec2 max, float radius);
    // Any simple polygon, in either winding.
    static Shape Polygon(std::vector<core::Vec2> points);
    // A thick segment with round ends.
    static Shape Capsule(core::Vec2 a, core::Vec2 b, float radius);
    // The star with `points` tips between an inner and outer radius, one tip straight up.
    static Shape Star(core::Vec2 center, int points, float outerRadius, float innerRadius);
    // Everything on the side of the line through `point` that `inward` points to.
    static Shape HalfPlane(core::Vec2 point, core::Vec2 inward);

    // Pushes the edge out by `amount` pixels (in when negative); corners round off.
    Shape Grown(float amount) const;
    // A band of `width` centred on the edge.
    Shape Outline(float width) const;
    // Exact outside and on the edge; inside an overlap the distance is to the nearer part's
    // own edge, so outline or shrink a union only from outside (or draw one polygon).
    Shape Union(const Shape& other) const;
    Shape Intersect(const Shape& other) const;
    Shape Subtract(const Shape& other) const;
    Shape Translated(core::Vec2 offset) const;

    float Distance(core::Vec2 p) const { return fn(p); }
    // Where the shape may cover a pixel.
    const Rect& Bounds() const { return bounds; }

private:
    Shape(Fn f, Rect b) : fn(std::move(f)), bounds(b) {}
    Fn fn;
    Rect bounds;
};

} // namespace lurch::engine::ui
