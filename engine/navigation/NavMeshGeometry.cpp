/*
 * Gathers the enabled sources and obstacles of a runtime into one world-space input for a mesh
 * build. Collect drives it: it skips components with non-finite values, then sends each source to
 * AddBox or AddTriangles and each obstacle to AddObstacle, which append to the geometry's lists.
 * Those methods rely on that check, since they do not test the transform or the box values
 * themselves. Winding tells which way a triangle faces, so both source paths correct it here for
 * mirroring transforms.
 */
#include "engine/navigation/NavMeshGeometry.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/navigation/NavMeshObstacle.h"
#include "engine/navigation/NavMeshSource.h"

namespace lurch::engine::navigation {
using core::Mat4;
using core::Vec2;
using core::Vec3;

namespace {

bool Finite(const Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

bool Finite(const Mat4& m) {
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r)
            if (!std::isfinite(m[c][r])) return false;
    return true;
}

// The w of 1 lets the translation take part; the resulting w is dropped without a divide, so the
// matrix must be affine.
Vec3 Apply(const Mat4& m, const Vec3& p) { return Vec3(m * core::Vec4(p, 1)); }

// Box corner i: bit 0 picks +x, bit 1 +y, bit 2 +z.
std::array<Vec3, 8> BoxCorners(const Mat4& toWorld, const Vec3& center, const Vec3& size) {
    std::array<Vec3, 8> out;
    // A negative size counts as its absolute value, which keeps bit 0 meaning +x and so on: a
    // size.x of -2 gives a half.x of 1.
    const Vec3 half = glm::abs(size) * 0.5f;
    for (int i = 0; i < 8; ++i) {
        Vec3 local = center + Vec3(i & 1 ? half.x : -half.x, i & 2 ? half.y : -half.y, i & 4 ? half.z : -half.z);
        out[size_t(i)] = Apply(toWorld, local);
    }
    return out;
}

// Convex hull of points on the ground plane (monotone chain), counter-clockwise.
std::vector<Vec2> Hull(std::vector<Vec2> points) {
    // The chain needs its points by x, then y. A NaN would break the ordering that sort requires,
    // so callers must pass finite points.
    std::sort(points.begin(), points.end(), [](const Vec2& a, const Vec2& b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    const auto cross = [](const Vec2& o, const Vec2& a, const Vec2& b) {
        return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
    };
    std::vector<Vec2> hull(points.size() * 2);
    size_t k = 0;
    // Lower chain, left to right. A cross product of zero or less drops the middle point, so
    // duplicates and collinear points go too: the eight corners of an upright box fall on four
    // ground points, and four remain.
    for (size_t i = 0; i < points.size(); ++i) {
        while (k >= 2 && cross(hull[k - 2], hull[k - 1], points[i]) <= 0) --k;
        hull[k++] = points[i];
    }
    // Upper chain, back from the last point, which the lower chain already holds. The bound t
    // keeps this pass from removing the lower chain's points.
    for (size_t i = points.size() - 1, t = k + 1; i > 0; --i) {
        while (k >= t && cross(hull[k - 2], hull[k - 1], points[i - 1]) <= 0) --k;
        hull[k++] = points[i - 1];
    }
    // The upper chain ends on the starting point again, so that last entry is dropped.
    hull.resize(k > 1 ? k - 1 : k);
    return hull;
}

std::string Where(const core::Component& c) { return core::Format("{0} on '{1}'", c.TypeName(), c.GetSceneObject().Path()); }

bool Counts(const core::Component& c) { return c.Enabled() && !c.IsDestroyPending(); }

} // namespace

void NavMeshGeometry::AddBox(const Mat4& toWorld, const Vec3& center, const Vec3& size) {
    const std::array<Vec3, 8> p = BoxCorners(toWorld, center, size);
    const Vec3 middle = Apply(toWorld, center);
    // Faces by corner index, each with the local axis it faces along.
    static constexpr int FACES[6][4] = {{0, 2, 6, 4}, {1, 3, 7, 5}, {0, 1, 5, 4}, {2, 3, 7, 6}, {0, 1, 3, 2}, {4, 5, 7, 6}};
    // Corners run round each face, so triangles a, b, c and a, c, d cover it. On a unit box the
    // top face (2, 3, 7) gives a normal of (0, -1, 0) against an outward (0, 0.5, 0): the dot
    // product is -0.5, so the second and third points swap.
    for (const auto& f : FACES) {
        const Vec3 a = p[size_t(f[0])], b = p[size_t(f[1])], c = p[size_t(f[2])], d = p[size_t(f[3])];
        const Vec3 faceMiddle = (a + b + c + d) * 0.25f;
        // Recast takes cross(v1 - v0, v2 - v0) as the face normal: make it point outwards.
        const bool outward = glm::dot(glm::cross(b - a, c - a), faceMiddle - middle) >= 0;
        for (const auto& tri : {std::array<Vec3, 3>{a, b, c}, std::array<Vec3, 3>{a, c, d}}) {
            triangles.push_back(tri[0]);
            triangles.push_back(outward ? tri[1] : tri[2]);
            triangles.push_back(outward ? tri[2] : tri[1]);
        }
    }
}

void NavMeshGeometry::AddTriangles(const Mat4& toWorld, const std::vector<Vec3>& points, const std::string& where) {
    if (points.size() % 3 != 0)
        core::Log::Error(core::Format("{0}: triangles holds {1} points, not three per triangle; the last {2} are left out",
                                      where, points.size(), points.size() % 3));
    // A mirroring transform turns the winding over; undo that so floors keep facing up.
    const bool mirrored = glm::determinant(Mat4(toWorld)) < 0;
    // Whole triangles only: with 7 points, i takes 0 and 3. Adding to i instead of subtracting
    // from the unsigned size keeps an empty list from wrapping round.
    for (size_t i = 0; i + 2 < points.size(); i += 3) {
        const Vec3 a = points[i], b = points[i + 1], c = points[i + 2];
        // Collect checks the source's transform and box but not this list, so one bad point costs
        // its own triangle and not the whole source.
        if (!Finite(a) || !Finite(b) || !Finite(c)) {
            core::Log::Error(core::Format("{0}: triangle {1} has a point that is not a finite number; it is left out", where, i / 3));
            continue;
        }
        triangles.push_back(Apply(toWorld, a));
        triangles.push_back(Apply(toWorld, mirrored ? c : b));
        triangles.push_back(Apply(toWorld, mirrored ? b : c));
    }
}

// A tilted box blocks the upright prism around it: the hull of all eight ground points, from the
// lowest corner to the highest.
void NavMeshGeometry::AddObstacle(const Mat4& toWorld, const Vec3& center, const Vec3& size) {
    const std::array<Vec3, 8> p = BoxCorners(toWorld, center, size);
    NavMeshVolume volume;
    volume.minY = volume.maxY = p[0].y;
    std::vector<Vec2> ground;
    for (const Vec3& corner : p) {
        ground.emplace_back(corner.x, corner.z);
        volume.minY = std::min(volume.minY, corner.y);
        volume.maxY = std::max(volume.maxY, corner.y);
    }
    volume.footprint = Hull(std::move(ground));
    // A footprint without area, as from an upright box of zero width, has fewer than three points
    // and blocks nothing.
    if (volume.footprint.size() >= 3) obstacles.push_back(std::move(volume));
}

NavMeshGeometry NavMeshGeometry::Collect(core::Runtime& runtime) {
    NavMeshGeometry geometry;
    for (NavMeshSource* source : runtime.FindObjectsOfType<NavMeshSource>()) {
        if (!Counts(*source)) continue;
        const Mat4& toWorld = source->GetTransform().LocalToWorldMatrix();
        if (!Finite(toWorld) || !Finite(source->size) || !Finite(source->center)) {
            core::Log::Error(Where(*source) + ": its transform, size or center is not a finite number; it is left out");
            continue;
        }
        // Counted once these values pass, even if AddTriangles then leaves out all of its
        // triangles.
        ++geometry.sourceCount;
        if (source->triangles.empty())
            geometry.AddBox(toWorld, source->center, source->size);
        else
            geometry.AddTriangles(toWorld, source->triangles, Where(*source));
    }
    for (NavMeshObstacle* obstacle : runtime.FindObjectsOfType<NavMeshObstacle>()) {
        if (!Counts(*obstacle)) continue;
        const Mat4& toWorld = obstacle->GetTransform().LocalToWorldMatrix();
        if (!Finite(toWorld) || !Finite(obstacle->size) || !Finite(obstacle->center)) {
            core::Log::Error(Where(*obstacle) + ": its transform, size or center is not a finite number; it is left out");
            continue;
        }
        geometry.AddObstacle(toWorld, obstacle->center, obstacle->size);
    }
    return geometry;
}

} // namespace lurch::engine::navigation
