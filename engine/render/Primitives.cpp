/*
 * Builds each primitive by appending vertices and triangles to a mesh through a small builder that
 * settles the winding. Create clamps the description, picks a generator and swaps in a faceted
 * copy when flat shading is asked for. Shared puts a cache in front of Create, while the shape
 * helpers go straight to it and give a new mesh on every call. One name table serves lookups in
 * both directions and also names the meshes.
 */
#include "engine/render/Primitives.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

namespace lurch::engine::render {

using core::Vec2;
using core::Vec3;

namespace {

constexpr float PI = 3.14159265358979f;

// Appends vertices and triangles, fixing each triangle's winding against an outward hint so
// no generator has to get the clockwise order right by hand.
struct Builder {
    Mesh& mesh;

    uint32_t Vertex(const Vec3& p, const Vec3& n, const Vec2& uv) {
        mesh.positions.push_back(p);
        mesh.normals.push_back(n);
        mesh.uvs.push_back(uv);
        return uint32_t(mesh.positions.size() - 1);
    }
    void Triangle(uint32_t a, uint32_t b, uint32_t c, const Vec3& outward) {
        // The cross product's squared length is compared, so no square root is needed. After the
        // swap below, the product of the stored order points to the same side as the hint, which
        // therefore needs the right side but not unit length.
        const Vec3 n = glm::cross(mesh.positions[b] - mesh.positions[a], mesh.positions[c] - mesh.positions[a]);
        if (glm::dot(n, n) < 1e-20f) return; // a collapsed triangle at a pole
        if (glm::dot(n, outward) < 0) std::swap(b, c);
        mesh.indices.insert(mesh.indices.end(), {a, b, c});
    }
    // Corners must run round the edge, since the split is along a to c. Each half has its winding
    // settled separately.
    void Quad(uint32_t a, uint32_t b, uint32_t c, uint32_t d, const Vec3& outward) {
        Triangle(a, b, c, outward);
        Triangle(a, c, d, outward);
    }
};

void MakeBox(Mesh& mesh, const Vec3& size) {
    Builder b{mesh};
    const Vec3 h = size * 0.5f;
    const Vec3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    for (int axis = 0; axis < 3; ++axis)
        for (float sign : {1.0f, -1.0f}) {
            // Every face gets its own four vertices, because corners shared between faces would
            // need three different normals.
            const Vec3 n = axes[axis] * sign;
            // Textures read upright and unmirrored seen from outside: v up (+Z on the top and
            // bottom faces), u to the viewer's right.
            const Vec3 v = axis == 1 ? Vec3(0, 0, 1) : Vec3(0, 1, 0);
            const Vec3 u = glm::cross(v, -n);
            // Multiplying by components picks the half extent along each axis. For size (2, 4, 6),
            // h is (1, 2, 3), so the +X face has its centre at (1, 0, 0), dv (0, 2, 0) and du (0,
            // 0, 3).
            const Vec3 c = n * h;
            const Vec3 du = u * h, dv = v * h;
            const uint32_t i0 = b.Vertex(c - du - dv, n, {0, 0});
            const uint32_t i1 = b.Vertex(c + du - dv, n, {1, 0});
            const uint32_t i2 = b.Vertex(c + du + dv, n, {1, 1});
            const uint32_t i3 = b.Vertex(c - du + dv, n, {0, 1});
            b.Quad(i0, i1, i2, i3, n);
        }
}

// The y of the size is ignored, and the triangles face up only.
void MakePlane(Mesh& mesh, const Vec3& size) {
    Builder b{mesh};
    const float x = size.x * 0.5f, z = size.z * 0.5f;
    const Vec3 up(0, 1, 0);
    const uint32_t i0 = b.Vertex({-x, 0, -z}, up, {0, 0});
    const uint32_t i1 = b.Vertex({x, 0, -z}, up, {1, 0});
    const uint32_t i2 = b.Vertex({x, 0, z}, up, {1, 1});
    const uint32_t i3 = b.Vertex({-x, 0, z}, up, {0, 1});
    b.Quad(i0, i1, i2, i3, up);
}

// Unit direction round Y: angle 0 is +Z and a quarter turn is +X. All round shapes use it, so
// their seams and rims line up.
Vec3 Around(float angle) { return {std::sin(angle), 0, std::cos(angle)}; }

// A disc with its own vertices and a flat normal, which keeps the edge to the side wall hard. The
// rim has segments + 1 vertices, the last closing the circle on the first; s = 0 only places a
// vertex, as a triangle needs a previous one.
void Cap(Builder& b, float y, float radius, int segments, const Vec3& n) {
    const uint32_t centre = b.Vertex({0, y, 0}, n, {0.5f, 0.5f});
    uint32_t previous = 0;
    for (int s = 0; s <= segments; ++s) {
        const Vec3 dir = Around(2 * PI * float(s) / float(segments));
        const uint32_t i = b.Vertex(dir * radius + Vec3(0, y, 0), n, {0.5f + dir.x * 0.5f, 0.5f + dir.z * 0.5f});
        if (s > 0) b.Triangle(centre, previous, i, n);
        previous = i;
    }
}

void MakeCylinder(Mesh& mesh, float radius, float height, int segments) {
    Builder b{mesh};
    const float h = height * 0.5f;
    for (int s = 0; s < segments; ++s) {
        // The end angle uses the same formula as the next segment's start, so neighbours meet
        // without a crack and share normals, which shades the wall smoothly. At the last segment u
        // reaches 1 rather than wrapping to 0, which would squeeze the whole texture backwards
        // into one strip.
        const float a0 = 2 * PI * float(s) / float(segments), a1 = 2 * PI * float(s + 1) / float(segments);
        const Vec3 d0 = Around(a0), d1 = Around(a1);
        const float u0 = float(s) / float(segments), u1 = float(s + 1) / float(segments);
        const uint32_t i0 = b.Vertex(d0 * radius + Vec3(0, -h, 0), d0, {u0, 0});
        const uint32_t i1 = b.Vertex(d1 * radius + Vec3(0, -h, 0), d1, {u1, 0});
        const uint32_t i2 = b.Vertex(d1 * radius + Vec3(0, h, 0), d1, {u1, 1});
        const uint32_t i3 = b.Vertex(d0 * radius + Vec3(0, h, 0), d0, {u0, 1});
        b.Quad(i0, i1, i2, i3, Around((a0 + a1) * 0.5f));
    }
    Cap(b, h, radius, segments, {0, 1, 0});
    Cap(b, -h, radius, segments, {0, -1, 0});
}

void MakeCone(Mesh& mesh, float radius, float height, int segments) {
    Builder b{mesh};
    const float h = height * 0.5f;
    // The side falls `radius` outwards over `height`, so its normal is (1, radius / height) before
    // normalising: radius 0.5 and height 1 give about (0.89, 0.45). Zero height would divide by
    // zero, hence the fallback.
    const float slope = height > 0 ? radius / height : 0; // the side normal leans up by this much
    for (int s = 0; s < segments; ++s) {
        const float a0 = 2 * PI * float(s) / float(segments), a1 = 2 * PI * float(s + 1) / float(segments);
        const float mid = (a0 + a1) * 0.5f;
        auto normal = [&](float a) { return glm::normalize(Around(a) + Vec3(0, slope, 0)); };
        const uint32_t i0 = b.Vertex(Around(a0) * radius + Vec3(0, -h, 0), normal(a0), {float(s) / float(segments), 0});
        const uint32_t i1 =
            b.Vertex(Around(a1) * radius + Vec3(0, -h, 0), normal(a1), {float(s + 1) / float(segments), 0});
        // Each segment has its own tip vertex, since a single one could not hold a normal and u
        // for every side.
        const uint32_t apex = b.Vertex({0, h, 0}, normal(mid), {(float(s) + 0.5f) / float(segments), 1});
        b.Triangle(i0, i1, apex, normal(mid));
    }
    Cap(b, -h, radius, segments, {0, -1, 0});
}

// A sphere split at the equator; the halves are pushed apart by `stretch` (a capsule).
void MakeRoundBody(Mesh& mesh, float radius, float stretch, int segments, int rings) {
    Builder b{mesh};
    // Odd ring counts round down to keep a row on the equator: 9 rings give half = 4, so 8 are
    // built.
    const int half = std::max(1, rings / 2);
    // One extra column repeats the first position with u = 1, for the texture seam.
    const int columns = segments + 1;
    std::vector<uint32_t> grid;
    // Rows from the top pole down; the equator row appears once per half.
    const int rows = half * 2 + 2;
    for (int r = 0; r < rows; ++r) {
        const bool upper = r <= half;
        // With half = 4 there are 10 rows: r 0..4 map to rings 0..4 and r 5..9 to rings 4..8. The
        // band between rows 4 and 5 is a capsule's straight wall; on a sphere it has no height and
        // Triangle drops it.
        const int ring = upper ? r : r - 1; // 0..half top half, half..2*half bottom half
        const float polar = PI * float(ring) / float(half * 2);
        const float y = std::cos(polar) * radius + (upper ? stretch : -stretch);
        const float ringRadius = std::sin(polar) * radius;
        for (int s = 0; s < columns; ++s) {
            const float a = 2 * PI * float(s) / float(segments);
            const Vec3 dir = Around(a);
            const Vec3 n = glm::normalize(dir * std::sin(polar) + Vec3(0, std::cos(polar), 0));
            const float total = 2 * (radius + stretch);
            // v follows height, not distance along the surface. A capsule with radius 0.5 and
            // stretch 0.5 has its two equator rows at y = 0.5 and -0.5, giving v = 0.75 and 0.25.
            // A zero-sized body takes v = 0 instead of dividing by zero.
            const float v = total > 0 ? (y + radius + stretch) / total : 0;
            grid.push_back(b.Vertex(dir * ringRadius + Vec3(0, y, 0), n, {float(s) / float(segments), v}));
        }
    }
    for (int r = 0; r + 1 < rows; ++r)
        for (int s = 0; s < segments; ++s) {
            const uint32_t a = grid[size_t(r * columns + s)], c = grid[size_t(r * columns + s + 1)];
            const uint32_t d = grid[size_t((r + 1) * columns + s)], e = grid[size_t((r + 1) * columns + s + 1)];
            // The averaged corner normals serve as the hint; the tiny offset keeps a zero sum from
            // being normalised.
            const Vec3 outward = glm::normalize(mesh.normals[a] + mesh.normals[c] + mesh.normals[d] + mesh.normals[e] +
                                                Vec3(1e-6f));
            b.Triangle(a, c, e, outward);
            b.Triangle(a, e, d, outward);
        }
}

} // namespace

std::shared_ptr<Mesh> Primitives::Create(const PrimitiveDesc& desc) {
    auto mesh = std::make_shared<Mesh>(std::string(TypeName(desc.type)));
    // Limits are applied here, so the generators can divide by segments and rings without checks.
    const int segments = std::clamp(desc.segments, 3, MAX_SEGMENTS);
    const int rings = std::clamp(desc.rings, 2, MAX_SEGMENTS);
    const float radius = std::max(0.0f, desc.radius);
    const float height = std::max(0.0f, desc.height);
    switch (desc.type) {
    case PrimitiveType::Box: MakeBox(*mesh, glm::abs(desc.size)); break;
    case PrimitiveType::Plane: MakePlane(*mesh, glm::abs(desc.size)); break;
    case PrimitiveType::Cylinder: MakeCylinder(*mesh, radius, height, segments); break;
    case PrimitiveType::Cone: MakeCone(*mesh, radius, height, segments); break;
    case PrimitiveType::Sphere: MakeRoundBody(*mesh, radius, 0, segments, rings); break;
    case PrimitiveType::Capsule:
        // The hemispheres use up `radius` at each end: height 2 with radius 0.5 leaves a stretch
        // of 0.5. A height below the diameter gives 0, so the result is a full sphere, taller than
        // asked.
        MakeRoundBody(*mesh, radius, std::max(0.0f, height * 0.5f - radius), segments, rings);
        break;
    }
    // Boxes and planes are faceted already.
    if (desc.flat && desc.type != PrimitiveType::Box && desc.type != PrimitiveType::Plane) return mesh->Faceted();
    return mesh;
}

// The cache holds strong references, so its meshes are never freed during the run. It takes no
// lock, so calls must not overlap between threads.
std::shared_ptr<Mesh> Primitives::Shared(const PrimitiveDesc& desc) {
    using Key = std::tuple<int, float, float, float, float, float, int, int, bool>;
    static std::map<Key, std::shared_ptr<Mesh>> cache;
    // Keys use the description as given, before clamping and including fields the type ignores, so
    // equal shapes can still get separate meshes. A new field that affects geometry must be added
    // here, or different descriptions would share one mesh.
    const Key key{int(desc.type), desc.size.x, desc.size.y, desc.size.z, desc.radius, desc.height,
                  desc.segments, desc.rings, desc.flat};
    auto& slot = cache[key];
    if (!slot) slot = Create(desc);
    return slot;
}

std::shared_ptr<Mesh> Primitives::Box(const Vec3& size) {
    PrimitiveDesc d;
    d.size = size;
    return Create(d);
}

std::shared_ptr<Mesh> Primitives::Plane(float width, float depth) {
    PrimitiveDesc d;
    d.type = PrimitiveType::Plane;
    d.size = {width, 0, depth};
    return Create(d);
}

std::shared_ptr<Mesh> Primitives::Cylinder(float radius, float height, int segments, bool flat) {
    // Values go in by the field order of PrimitiveDesc; the size and the 8 rings are fillers a
    // cylinder does not use.
    return Create({PrimitiveType::Cylinder, Vec3(1.0f), radius, height, segments, 8, flat});
}

std::shared_ptr<Mesh> Primitives::Capsule(float radius, float height, int segments, int rings) {
    return Create({PrimitiveType::Capsule, Vec3(1.0f), radius, height, segments, rings, false});
}

std::shared_ptr<Mesh> Primitives::Sphere(float radius, int segments, int rings, bool flat) {
    return Create({PrimitiveType::Sphere, Vec3(1.0f), radius, 1, segments, rings, flat});
}

std::shared_ptr<Mesh> Primitives::Cone(float radius, float height, int segments, bool flat) {
    return Create({PrimitiveType::Cone, Vec3(1.0f), radius, height, segments, 8, flat});
}

namespace {
// A type without an entry here cannot be found by name and is reported as "?".
constexpr std::pair<PrimitiveType, std::string_view> NAMES[] = {
    {PrimitiveType::Box, "box"},         {PrimitiveType::Plane, "plane"},   {PrimitiveType::Cylinder, "cylinder"},
    {PrimitiveType::Capsule, "capsule"}, {PrimitiveType::Sphere, "sphere"}, {PrimitiveType::Cone, "cone"},
};
} // namespace

// The match is exact and case-sensitive: "box" is found, "Box" gives nullopt.
std::optional<PrimitiveType> Primitives::TypeFromName(std::string_view name) {
    for (auto& [type, text] : NAMES)
        if (text == name) return type;
    return std::nullopt;
}

std::string_view Primitives::TypeName(PrimitiveType type) {
    for (auto& [t, text] : NAMES)
        if (t == type) return text;
    return "?";
}

} // namespace lurch::engine::render
