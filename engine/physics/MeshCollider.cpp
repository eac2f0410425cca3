/*
 * Keeps a triangle mesh as two arrays, replaces both in SetMesh, and lends them out by pointer as
 * a shape.
 */
#include "engine/physics/MeshCollider.h"

namespace lurch::engine::physics {

void MeshCollider::Describe(core::TypeBuilder<MeshCollider>& t) {
    t.Base<Collider>();
    // Each setter passes the other array along unchanged, so setting both properties in turn runs
    // ShapeChanged twice, the first time with one new array and one old.
    t.Property("vertices", [](const MeshCollider& c) { return c.vertices; },
               [](MeshCollider& c, std::vector<core::Vec3> v) { c.SetMesh(std::move(v), c.triangles); });
    t.Property("triangles", [](const MeshCollider& c) { return c.triangles; },
               [](MeshCollider& c, std::vector<int> v) { c.SetMesh(c.vertices, std::move(v)); });
}

void MeshCollider::SetMesh(std::vector<core::Vec3> meshVertices, std::vector<int> meshTriangles) {
    vertices = std::move(meshVertices);
    triangles = std::move(meshTriangles);
    ShapeChanged();
}

ColliderShape MeshCollider::Shape() const {
    ColliderShape shape;
    shape.kind = ColliderShape::Kind::Mesh;
    // These point at the members and are not copies, so the shape must not outlive this collider.
    shape.vertices = &vertices;
    shape.triangles = &triangles;
    return shape;
}

} // namespace lurch::engine::physics
