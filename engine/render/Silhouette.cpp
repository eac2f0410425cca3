/*
 * Turns filled 2D outlines into one flat mesh with vertex colours. The Add methods reduce every
 * shape to a counter-clockwise polygon and store it, marked as rimmed or as a detail. Build then
 * stacks three layers along Z, with grown copies as rims at the back, fills in the middle and
 * details in front, and has each polygon cut into triangles by ear clipping.
 */
#include "engine/render/Silhouette.h"

#include <algorithm>
#include <cmath>

namespace lurch::engine::render {

using core::Color;
using core::Vec2;
using core::Vec3;

namespace {

// Layers along Z, towards the viewer (-Z) for what must be seen over the rest. Far enough apart
// for a depth buffer at street distances, close enough to look flat.
constexpr float TWO_PI = 6.28318530717958647692f;
// The viewer is on the -Z side, so the largest z lies furthest back.
constexpr float RIM_Z = 0.015f;
constexpr float FILL_Z = 0.0f;
constexpr float DETAIL_Z = -0.015f;

float Cross(const Vec2& a, const Vec2& b) { return a.x * b.y - a.y * b.x; }

// Shoelace formula: positive for counter-clockwise corners, negative for clockwise ones. (0,0),
// (1,0), (1,1) gives (0 + 1 + 0) / 2 = 0.5, and the same corners reversed give -0.5.
float SignedArea(const std::vector<Vec2>& p) {
    float area = 0;
    for (size_t i = 0; i < p.size(); ++i) area += Cross(p[i], p[(i + 1) % p.size()]);
    return area / 2;
}

void CounterClockwise(std::vector<Vec2>& p) {
    if (SignedArea(p) < 0) std::reverse(p.begin(), p.end());
}

// Expects a, b, c counter-clockwise. A point exactly on an edge counts as inside, so a corner that
// touches a candidate ear also blocks it.
bool Inside(const Vec2& q, const Vec2& a, const Vec2& b, const Vec2& c) {
    return Cross(b - a, q - a) >= 0 && Cross(c - b, q - b) >= 0 && Cross(a - c, q - c) >= 0;
}

} // namespace

void Silhouette::AddPolygon(std::vector<Vec2> points, const Color& fill) {
    if (points.size() < 3) return;
    CounterClockwise(points);
    shapes.push_back({std::move(points), fill, true});
}

void Silhouette::AddCircle(const Vec2& centre, float radius, const Color& fill, int segments) {
    std::vector<Vec2> points;
    segments = std::max(segments, 3);
    for (int i = 0; i < segments; ++i) {
        const float a = TWO_PI * float(i) / float(segments);
        points.push_back(centre + radius * Vec2(std::cos(a), std::sin(a)));
    }
    AddPolygon(std::move(points), fill);
}

void Silhouette::AddBar(const Vec2& a, const Vec2& b, float width, const Color& fill) {
    const Vec2 along = b - a;
    // Ends that coincide give no direction, and the division below would produce NaN corners.
    if (glm::length(along) < 1e-6f) return;
    // The direction turned a quarter left, half a width long. From (0,0) to (4,0) with width 2 it
    // is (0,1), and the corners become (0,-1), (4,-1), (4,1), (0,1).
    const Vec2 side = Vec2(-along.y, along.x) / glm::length(along) * (width / 2);
    AddPolygon({a - side, b - side, b + side, a + side}, fill);
}

void Silhouette::AddArc(const Vec2& centre, float radius, float width, float fromDegrees, float toDegrees,
                        const Color& fill, int segments) {
    segments = std::max(segments, 1);
    std::vector<Vec2> outer, inner;
    // Both ends are included, so 10 segments make 11 points on each edge and a polygon of 22
    // corners.
    for (int i = 0; i <= segments; ++i) {
        const float a = glm::radians(fromDegrees + (toDegrees - fromDegrees) * float(i) / float(segments));
        const Vec2 dir(std::cos(a), std::sin(a));
        outer.push_back(centre + (radius + width / 2) * dir);
        inner.push_back(centre + (radius - width / 2) * dir);
    }
    // The inner edge is joined on backwards: the outline runs out along one edge and back along
    // the other, where the same direction twice would make it cross itself.
    outer.insert(outer.end(), inner.rbegin(), inner.rend());
    AddPolygon(std::move(outer), fill);
}

void Silhouette::AddDetail(std::vector<Vec2> points, const Color& colour) {
    if (points.size() < 3) return;
    CounterClockwise(points);
    shapes.push_back({std::move(points), colour, false});
}

std::vector<uint32_t> Silhouette::Triangulate(const std::vector<Vec2>& input) {
    std::vector<uint32_t> triangles;
    if (input.size() < 3) return triangles;
    std::vector<uint32_t> left(input.size());
    for (uint32_t i = 0; i < left.size(); ++i) left[i] = i;
    // Only the indices are turned round, so the triples still refer to the caller's points and
    // come out counter-clockwise for either winding.
    if (SignedArea(input) < 0) std::reverse(left.begin(), left.end());
    // Ear clipping: cut off a convex corner whose triangle holds no other corner, until one
    // triangle is left. A pass that finds no ear means the polygon is not simple.
    while (left.size() > 3) {
        bool cut = false;
        for (size_t i = 0; i < left.size() && !cut; ++i) {
            const uint32_t ia = left[(i + left.size() - 1) % left.size()], ib = left[i], ic = left[(i + 1) % left.size()];
            const Vec2 &a = input[ia], &b = input[ib], &c = input[ic];
            // A left turn has a positive cross product. Reflex and straight corners are passed
            // over, though they may become ears once a neighbour is cut.
            if (Cross(b - a, c - b) <= 1e-9f) continue;
            bool empty = true;
            for (uint32_t other : left)
                if (other != ia && other != ib && other != ic && Inside(input[other], a, b, c)) {
                    empty = false;
                    break;
                }
            if (!empty) continue;
            triangles.insert(triangles.end(), {ia, ib, ic});
            // The corner leaves the ring and the scan starts again from the front, because both
            // neighbours now have a new angle. A polygon of n corners ends up as n - 2 triangles.
            left.erase(left.begin() + std::ptrdiff_t(i));
            cut = true;
        }
        if (!cut) return {};
    }
    triangles.insert(triangles.end(), {left[0], left[1], left[2]});
    return triangles;
}

std::vector<Vec2> Silhouette::Grow(const std::vector<Vec2>& input, float distance) {
    std::vector<Vec2> p = input;
    CounterClockwise(p);
    std::vector<Vec2> grown;
    const size_t n = p.size();
    for (size_t i = 0; i < n; ++i) {
        const Vec2 e1 = p[i] - p[(i + n - 1) % n], e2 = p[(i + 1) % n] - p[i];
        // An edge without length has no normal, so the corner is left out; the result can have
        // fewer corners than the input.
        if (glm::length(e1) < 1e-7f || glm::length(e2) < 1e-7f) continue;
        // Outward normals of a counter-clockwise polygon point to the right of each edge.
        const Vec2 n1 = glm::normalize(Vec2(e1.y, -e1.x)), n2 = glm::normalize(Vec2(e2.y, -e2.x));
        const Vec2 sum = n1 + n2;
        if (glm::length(sum) < 1e-4f) continue; // a hairpin: no mitre to make
        const Vec2 mitre = glm::normalize(sum);
        // Going distance / cos(half the turn) along the mitre moves both edges out by exactly
        // `distance`. At a square's corner the cosine is 0.707, so the corner moves 1.414 times as
        // far. The cap of 3 takes over where the cosine falls below 1/3, at corners sharper than
        // about 39 degrees.
        const float length = std::min(distance / std::max(glm::dot(mitre, n1), 1e-4f), 3 * distance);
        grown.push_back(p[i] + mitre * length);
    }
    return grown;
}

std::shared_ptr<Mesh> Silhouette::Build(std::string name, float outline, const Color& outlineColour) const {
    auto mesh = std::make_shared<Mesh>(std::move(name));
    auto add = [&](const std::vector<Vec2>& points, const Color& colour, float z) {
        const std::vector<uint32_t> triangles = Triangulate(points);
        // Triangulate counts from 0 for each shape; base shifts its indices past the vertices
        // already in the mesh.
        const auto base = uint32_t(mesh->positions.size());
        for (const Vec2& p : points) {
            mesh->positions.push_back({p.x, p.y, z});
            mesh->normals.push_back({0, 0, -1});
            mesh->colors.push_back(colour);
        }
        // Seen from -Z, +X is on the right, so the counter-clockwise corners are turned round
        // into the clockwise winding of a front face.
        for (size_t t = 0; t + 2 < triangles.size(); t += 3)
            mesh->indices.insert(mesh->indices.end(),
                                 {base + triangles[t], base + triangles[t + 2], base + triangles[t + 1]});
    };
    // All rims come before all fills, and those before the details, so the index order also runs
    // from back to front. An outline of zero or less adds no rims.
    for (const Shape& shape : shapes)
        if (shape.rimmed && outline > 0) add(Grow(shape.points, outline), outlineColour, RIM_Z);
    for (const Shape& shape : shapes)
        if (shape.rimmed) add(shape.points, shape.colour, FILL_Z);
    for (const Shape& shape : shapes)
        if (!shape.rimmed) add(shape.points, shape.colour, DETAIL_Z);
    return mesh;
}

} // namespace lurch::engine::render
