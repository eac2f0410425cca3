/*
 * Turns a collider description and an object's scale into a Bullet shape, along with the volume
 * used to share out a body's mass. Build checks its inputs, sizes boxes, spheres and capsules
 * itself, and passes meshes on to BuildMesh. A failure comes back as null with the reason in
 * `error`, before Bullet has seen any of the bad values. A mesh shape points into vertex and index
 * arrays held by the same BuiltShape, so the result has to stay whole for as long as the shape is
 * used.
 */
#include "engine/physics/detail/ShapeFactory.h"

#include <algorithm>
#include <cmath>

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>

#include "engine/physics/detail/Convert.h"

namespace lurch::engine::physics::detail {
namespace {

constexpr float PI = 3.14159265358979f;
// Keeps degenerate shapes from dividing a body's mass by zero.
constexpr float MIN_VOLUME = 1e-9f;

bool Finite(float v) { return std::isfinite(v); }

// Checks every index and scaled vertex first, because Bullet follows them through raw pointers
// without range checks.
std::unique_ptr<BuiltShape> BuildMesh(const ColliderShape& d, const core::Vec3& scale, std::string& error) {
    if (!d.vertices || !d.triangles || d.triangles->empty()) {
        error = "the mesh has no triangles";
        return nullptr;
    }
    const auto& verts = *d.vertices;
    const auto& tris = *d.triangles;
    if (tris.size() % 3 != 0) {
        error = "triangles holds " + std::to_string(tris.size()) + " indices, not a multiple of 3";
        return nullptr;
    }
    // The sign is tested before the cast, so -1 is reported as it stands and not as a huge
    // unsigned number.
    for (size_t i = 0; i < tris.size(); ++i)
        if (tris[i] < 0 || size_t(tris[i]) >= verts.size()) {
            error = "triangles[" + std::to_string(i) + "] = " + std::to_string(tris[i]) + " is outside the " +
                    std::to_string(verts.size()) + " vertices";
            return nullptr;
        }
    auto built = std::make_unique<BuiltShape>();
    built->vertices.reserve(verts.size() * 3);
    for (size_t i = 0; i < verts.size(); ++i) {
        // Scale is baked into the copied vertices, so the Bullet shape needs no local scaling.
        core::Vec3 v = verts[i] * scale;
        if (!IsFinite(v)) {
            error = "vertices[" + std::to_string(i) + "] is not a finite point";
            return nullptr;
        }
        built->vertices.insert(built->vertices.end(), {v.x, v.y, v.z});
    }
    // Bullet keeps only the addresses taken below. Neither vector may grow or be reassigned
    // afterwards, or the shape would read freed memory.
    built->indices = tris;
    btIndexedMesh part;
    part.m_numTriangles = int(tris.size() / 3);
    part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(built->indices.data());
    part.m_triangleIndexStride = 3 * sizeof(int);
    part.m_numVertices = int(verts.size());
    part.m_vertexBase = reinterpret_cast<const unsigned char*>(built->vertices.data());
    part.m_vertexStride = 3 * sizeof(btScalar);
    part.m_indexType = PHY_INTEGER;
    // Matches btScalar only where Bullet is built in single precision; the stride above follows
    // btScalar by itself.
    part.m_vertexType = PHY_FLOAT;
    built->mesh = std::make_unique<btTriangleIndexVertexArray>();
    built->mesh->addIndexedMesh(part, PHY_INTEGER);
    built->shape = std::make_unique<btBvhTriangleMeshShape>(built->mesh.get(), true);
    built->concave = true;
    // A triangle surface is given no real volume, so beside solid colliders a mesh counts for
    // almost nothing.
    built->volume = MIN_VOLUME;
    return built;
}

} // namespace

std::unique_ptr<BuiltShape> ShapeFactory::Build(const ColliderShape& d, const core::Vec3& rawScale, std::string& error) {
    core::Vec3 scale = glm::abs(rawScale);
    if (!IsFinite(scale)) {
        error = "the object's scale is not finite";
        return nullptr;
    }
    auto built = std::make_unique<BuiltShape>();
    switch (d.kind) {
    case ColliderShape::Kind::Box: {
        if (!IsFinite(d.size)) {
            error = "size is not finite";
            return nullptr;
        }
        // Bullet wants half extents: size (2, 1, 4) at scale (1, 2, 1) gives (1, 1, 2), a volume
        // of 16.
        core::Vec3 half = glm::abs(d.size) * scale * 0.5f;
        built->shape = std::make_unique<btBoxShape>(ToBt(half));
        built->volume = 8 * half.x * half.y * half.z;
        break;
    }
    case ColliderShape::Kind::Sphere: {
        if (!Finite(d.radius)) {
            error = "radius is not finite";
            return nullptr;
        }
        // A Bullet sphere stays round, so the largest axis wins: radius 0.5 at scale (1, 3, 2)
        // becomes 1.5.
        float r = std::abs(d.radius) * std::max({scale.x, scale.y, scale.z});
        built->shape = std::make_unique<btSphereShape>(r);
        built->volume = 4.0f / 3.0f * PI * r * r * r;
        break;
    }
    case ColliderShape::Kind::Capsule: {
        if (!Finite(d.radius) || !Finite(d.height)) {
            error = "radius or height is not finite";
            return nullptr;
        }
        int axis = d.direction;
        if (axis < 0 || axis > 2) {
            error = "direction " + std::to_string(axis) + " is not 0 (X), 1 (Y) or 2 (Z)";
            return nullptr;
        }
        float along = scale[axis];
        // The remainder wraps round to the two other axes: for axis 1 they are 2 and 0.
        float across = std::max(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
        float r = std::abs(d.radius) * across;
        // Height counts both caps, while Bullet wants only the part between them. Height 2 with r
        // 0.5 leaves 1; height 0.5 would leave -0.5, so it becomes 0 and the capsule is a sphere.
        float cylinder = std::max(0.0f, std::abs(d.height) * along - 2 * r);
        if (axis == 0)
            built->shape = std::make_unique<btCapsuleShapeX>(r, cylinder);
        else if (axis == 1)
            built->shape = std::make_unique<btCapsuleShape>(r, cylinder);
        else
            built->shape = std::make_unique<btCapsuleShapeZ>(r, cylinder);
        built->volume = PI * r * r * cylinder + 4.0f / 3.0f * PI * r * r * r;
        break;
    }
    case ColliderShape::Kind::Mesh:
        return BuildMesh(d, scale, error);
    }
    // A box with one zero side has volume 0 and is raised here.
    built->volume = std::max(built->volume, MIN_VOLUME);
    return built;
}

} // namespace lurch::engine::physics::detail
