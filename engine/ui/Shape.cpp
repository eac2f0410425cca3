/*
 * Builds shapes as functions from a point to a signed distance, each paired with a rectangle that
 * bounds where it may cover pixels. The factories make basic shapes, and Star goes through
 * Polygon. The combining methods copy the functions of their operands into a new one, so results
 * nest freely and do not depend on the source shapes staying alive. Each of them also derives new
 * bounds, which must not be smaller than the shape.
 */
#include "engine/ui/Shape.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace lurch::engine::ui {

using core::Vec2;

namespace {
constexpr float HUGE_DISTANCE = 1e9f;

Rect Expand(const Rect& r, float by) { return {r.x - by, r.y - by, r.width + 2 * by, r.height + 2 * by}; }

Rect UnionBounds(const Rect& p, const Rect& q) {
    return Rect::FromMinMax(glm::min(p.Min(), q.Min()), glm::max(p.Max(), q.Max()));
}

// A large finite box stands for unbounded, so rectangle arithmetic on it still works.
Rect Everywhere() {
    constexpr float big = 1e7f;
    return {-big, -big, 2 * big, 2 * big};
}
} // namespace

Shape Shape::Circle(Vec2 center, float radius) {
    return Shape([=](Vec2 p) { return glm::length(p - center) - radius; },
                 Rect{center.x - radius, center.y - radius, 2 * radius, 2 * radius});
}

Shape Shape::Ellipse(Vec2 center, Vec2 radii) {
    // Scaled circle distance: exact on the axes, close enough elsewhere for a one-pixel edge.
    float k = std::min(radii.x, radii.y);
    return Shape([=](Vec2 p) { return (glm::length((p - center) / radii) - 1.0f) * k; },
                 Rect{center.x - radii.x, center.y - radii.y, 2 * radii.x, 2 * radii.y});
}

Shape Shape::RoundedRect(Vec2 mn, Vec2 mx, float radius) {
    Vec2 center = (mn + mx) * 0.5f, half = (mx - mn) * 0.5f;
    // Capped at half the shorter side; at that limit a square becomes a circle.
    float r = std::clamp(radius, 0.0f, std::min(half.x, half.y));
    return Shape(
        [=](Vec2 p) {
            // Symmetry folds the point into one quadrant, measured from the corner circle's
            // centre. With half size (50, 20) and r 10, a point 55 right of centre gives q (15,
            // -10) and distance 15 - 10 = 5.
            Vec2 q = glm::abs(p - center) - half + Vec2(r);
            return glm::length(glm::max(q, Vec2(0))) + std::min(std::max(q.x, q.y), 0.0f) - r;
        },
        Rect::FromMinMax(mn, mx));
}

Shape Shape::Polygon(std::vector<Vec2> points) {
    Rect bounds;
    if (!points.empty()) {
        Vec2 mn = points[0], mx = points[0];
        for (Vec2 p : points) mn = glm::min(mn, p), mx = glm::max(mx, p);
        bounds = Rect::FromMinMax(mn, mx);
    }
    return Shape(
        [pts = std::move(points)](Vec2 p) {
            // Too few corners to enclose an area: every point counts as far outside.
            if (pts.size() < 3) return HUGE_DISTANCE;
            float d = std::numeric_limits<float>::max();
            bool inside = false;
            // j trails i and starts at the last corner, which closes the outline.
            for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
                Vec2 e = pts[j] - pts[i], w = p - pts[i];
                // b runs from the nearest point of the edge to p. Its squared length is compared,
                // leaving one square root for the end.
                Vec2 b = w - e * std::clamp(glm::dot(w, e) / glm::dot(e, e), 0.0f, 1.0f);
                d = std::min(d, glm::dot(b, b));
                // Each edge crossed by a ray towards +x flips inside. The test is true only for
                // edges whose ends differ in y, so the division is never by zero.
                if ((pts[i].y > p.y) != (pts[j].y > p.y) &&
                    p.x < (pts[j].x - pts[i].x) * (p.y - pts[i].y) / (pts[j].y - pts[i].y) + pts[i].x)
                    inside = !inside;
            }
            return inside ? -std::sqrt(d) : std::sqrt(d);
        },
        bounds);
}

Shape Shape::Capsule(Vec2 a, Vec2 b, float radius) {
    Rect bounds = Expand(Rect::FromMinMax(glm::min(a, b), glm::max(a, b)), radius);
    return Shape(
        [=](Vec2 p) {
            Vec2 pa = p - a, ba = b - a;
            // With both ends equal the capsule is a circle.
            float h = glm::dot(ba, ba) > 0 ? std::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.0f, 1.0f) : 0.0f;
            return glm::length(pa - ba * h) - radius;
        },
        bounds);
}

Shape Shape::Star(Vec2 center, int points, float outerRadius, float innerRadius) {
    std::vector<Vec2> corners;
    int n = std::max(points, 3);
    for (int i = 0; i < 2 * n; ++i) {
        // Tips and inner corners alternate; five points give ten corners 36 degrees apart.
        // Starting at -90 degrees puts the first tip up, as y runs down.
        float angle = float(i) * 3.14159265f / float(n) - 3.14159265f * 0.5f;
        float r = i % 2 == 0 ? outerRadius : innerRadius;
        corners.push_back(center + Vec2(std::cos(angle), std::sin(angle)) * r);
    }
    return Polygon(std::move(corners));
}

Shape Shape::HalfPlane(Vec2 point, Vec2 inward) {
    Vec2 n = glm::normalize(inward);
    return Shape([=](Vec2 p) { return -glm::dot(p - point, n); }, Everywhere());
}

Shape Shape::Grown(float amount) const {
    // A negative amount keeps the old bounds, which still contain the smaller shape.
    return Shape([f = fn, amount](Vec2 p) { return f(p) - amount; }, Expand(bounds, std::max(amount, 0.0f)));
}

Shape Shape::Outline(float width) const {
    float half = width * 0.5f;
    // With width 4, distances from -2 to 2 fall in the band.
    return Shape([f = fn, half](Vec2 p) { return std::abs(f(p)) - half; }, Expand(bounds, half));
}

Shape Shape::Union(const Shape& other) const {
    return Shape([f = fn, g = other.fn](Vec2 p) { return std::min(f(p), g(p)); }, UnionBounds(bounds, other.bounds));
}

Shape Shape::Intersect(const Shape& other) const {
    return Shape([f = fn, g = other.fn](Vec2 p) { return std::max(f(p), g(p)); }, Rect::Intersect(bounds, other.bounds));
}

Shape Shape::Subtract(const Shape& other) const {
    // Negating g swaps its inside and outside. Cutting never adds area, so the bounds still hold.
    return Shape([f = fn, g = other.fn](Vec2 p) { return std::max(f(p), -g(p)); }, bounds);
}

Shape Shape::Translated(Vec2 offset) const {
    return Shape([f = fn, offset](Vec2 p) { return f(p - offset); },
                 Rect{bounds.x + offset.x, bounds.y + offset.y, bounds.width, bounds.height});
}

} // namespace lurch::engine::ui
