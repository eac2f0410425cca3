#pragma once
// A flat sign built from filled outlines: each shape gets a dark rim of its own drawn just
// behind every fill, so overlapping shapes read as one bold silhouette with one outline, on a
// bright sky or a dark street alike. The sign lies in the XY plane (+X right, +Y up) and faces
// -Z: an object turned like the camera shows it upright and unmirrored. Colours are vertex
// colours, for a white Unlit material.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Mesh.h"

namespace lurch::engine::render {

class Silhouette {
public:
    // A simple polygon (no crossing edges), either winding, convex or not.
    void AddPolygon(std::vector<core::Vec2> points, const core::Color& fill);
    void AddCircle(const core::Vec2& centre, float radius, const core::Color& fill, int segments = 24);
    // A bar of `width` from a to b.
    void AddBar(const core::Vec2& a, const core::Vec2& b, float width, const core::Color& fill);
    // A band of `width` along a circle, from `fromDegrees` to `toDegrees` (0 = +X, counter-clockwise).
    void AddArc(const core::Vec2& centre, float radius, float width, float fromDegrees, float toDegrees,
                const core::Color& fill, int segments = 10);
    // Drawn over the fills and without a rim of its own: holes, slots, markings.
    void AddDetail(std::vector<core::Vec2> points, const core::Color& colour);

    // `outline` is the rim's width; an empty sign gives an empty mesh.
    std::shared_ptr<Mesh> Build(std::string name, float outline, const core::Color& outlineColour) const;

    // Triangles (index triples into `points`) covering a simple polygon; empty when it has
    // fewer than three corners or none to cut.
    static std::vector<uint32_t> Triangulate(const std::vector<core::Vec2>& points);
    // The polygon grown by `distance` on every side, corners mitred (at most 3x `distance` out).
    static std::vector<core::Vec2> Grow(const std::vector<core::Vec2>& points, float distance);

private:
    struct Shape {
        std::vector<core::Vec2> points; // counter-clockwise
        core::Color colour;
        bool rimmed = true;
    };
    std::vector<Shape> shapes;
};

} // namespace lurch::engine::render
