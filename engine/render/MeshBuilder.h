#pragma once
// Merges many small meshes into one: a street's kerbs, facades and window frames become a few
// draws instead of hundreds. Each piece is moved by its matrix and tinted through the vertex
// colours, so one material can carry a whole palette.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Mesh.h"

namespace lurch::engine::render {

class MeshBuilder {
public:
    // Every sub-mesh of `mesh` lands in sub-mesh `subMesh` of the result. Bones are dropped.
    void Append(const Mesh& mesh, const core::Mat4& matrix, const core::Color& tint = {1, 1, 1, 1}, int subMesh = 0);
    int VertexCount() const { return int(positions.size()); }
    bool Empty() const { return positions.empty(); }
    // Sub-meshes 0..highest used, each possibly empty.
    std::shared_ptr<Mesh> Build(std::string name) const;

private:
    std::vector<core::Vec3> positions;
    std::vector<core::Vec3> normals;
    std::vector<core::Vec2> uvs;
    std::vector<core::Color> colors;
    std::vector<std::vector<uint32_t>> groups; // indices per sub-mesh
};

} // namespace lurch::engine::render
