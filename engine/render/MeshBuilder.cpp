/*
 * Gathers pieces into shared vertex arrays and one index list per slot, then copies them out as a
 * single mesh. Append writes a piece's transformed vertices, then adds its triangles to one slot,
 * shifted by the number of vertices held before it. Build lays the slots end to end in one index
 * array. It copies and leaves the builder as it was, so more pieces may be appended and Build
 * called again.
 */
#include "engine/render/MeshBuilder.h"

#include <algorithm>

namespace lurch::engine::render {

using core::Vec3;

void MeshBuilder::Append(const Mesh& mesh, const core::Mat4& matrix, const core::Color& tint, int subMesh) {
    const uint32_t base = uint32_t(positions.size());
    // The inverse transpose keeps normals at right angles to their faces under uneven scale.
    // Scaling x by 2 turns the normal (1, 1, 0) into (0.5, 1, 0), which is then normalised.
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(matrix)));
    // A mirroring matrix turns clockwise faces anticlockwise; swap two corners to undo it.
    const bool mirrored = glm::determinant(glm::mat3(matrix)) < 0;
    const size_t n = mesh.positions.size();
    for (size_t i = 0; i < n; ++i) {
        positions.push_back(Vec3(matrix * core::Vec4(mesh.positions[i], 1.0f)));
        // The four vertex arrays must stay the same length, so a vertex without a normal, uv or
        // colour gets a default instead of being skipped.
        Vec3 normal = i < mesh.normals.size() ? normalMatrix * mesh.normals[i] : Vec3(0, 1, 0);
        const float length = glm::length(normal);
        normals.push_back(length > 1e-12f ? normal / length : Vec3(0, 1, 0));
        uvs.push_back(i < mesh.uvs.size() ? mesh.uvs[i] : core::Vec2(0.0f));
        core::Color c = i < mesh.colors.size() ? mesh.colors[i] : core::Color{1, 1, 1, 1};
        colors.push_back({c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a});
    }
    const size_t slot = size_t(std::max(0, subMesh));
    // Skipped slots come into being empty: slot 3 on a fresh builder makes slots 0 to 3.
    if (groups.size() <= slot) groups.resize(slot + 1);
    std::vector<uint32_t>& out = groups[slot];
    for (int s = 0; s < mesh.SubMeshCount(); ++s) {
        const SubMesh sub = mesh.GetSubMesh(s);
        // Stops at the end of the sub-mesh or of the index array, whichever comes first. A count
        // of 7 gives two triangles and leaves the last index out.
        for (uint32_t i = sub.indexOffset; i + 2 < sub.indexOffset + sub.indexCount && i + 2 < mesh.indices.size();
             i += 3) {
            uint32_t a = mesh.indices[i], b = mesh.indices[i + 1], c = mesh.indices[i + 2];
            // Checked before the shift by base, as an index past this piece would otherwise land
            // on a neighbour's vertices.
            if (a >= n || b >= n || c >= n) continue;
            if (mirrored) std::swap(b, c);
            out.insert(out.end(), {base + a, base + b, base + c});
        }
    }
}

std::shared_ptr<Mesh> MeshBuilder::Build(std::string name) const {
    auto mesh = std::make_shared<Mesh>(std::move(name));
    mesh->positions = positions;
    mesh->normals = normals;
    mesh->uvs = uvs;
    mesh->colors = colors;
    for (const auto& group : groups) {
        // The offset is taken before the group is added: groups of 6, 0 and 3 indices give the
        // ranges (0, 6), (6, 0) and (6, 3).
        mesh->subMeshes.push_back({uint32_t(mesh->indices.size()), uint32_t(group.size())});
        mesh->indices.insert(mesh->indices.end(), group.begin(), group.end());
    }
    if (groups.size() <= 1) mesh->subMeshes.clear();
    mesh->MarkChanged();
    return mesh;
}

} // namespace lurch::engine::render
