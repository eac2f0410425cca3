#pragma once
// A triangle mesh for static scenery (or a kinematic body). It cannot be part of a dynamic
// body: there it is reported and left out. Triangles index `vertices`, three per triangle.
#include <vector>

#include "engine/physics/Collider.h"

namespace lurch::engine::physics {

class MeshCollider final : public Collider {
    LURCH_TYPE(MeshCollider)
public:
    const std::vector<core::Vec3>& Vertices() const { return vertices; }
    const std::vector<int>& Triangles() const { return triangles; }
    void SetMesh(std::vector<core::Vec3> meshVertices, std::vector<int> meshTriangles);
    ColliderShape Shape() const override;

private:
    std::vector<core::Vec3> vertices;
    std::vector<int> triangles;
};

} // namespace lurch::engine::physics
