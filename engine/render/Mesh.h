#pragma once
// Triangles on the CPU. The renderer uploads a mesh the first time it draws it and again after
// each MarkChanged(); until then edits to the arrays are not seen. Front faces wind clockwise
// seen from the front, so cross(b - a, c - a) points out of the face.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Codec.h"
#include "engine/core/Math.h"
#include "engine/render/Bounds.h"

namespace lurch::engine::render {

// A range of indices drawn with one material slot of the renderer.
struct SubMesh {
    uint32_t indexOffset = 0;
    uint32_t indexCount = 0;
};

class Mesh {
public:
    // Bones a skinned mesh may use; also the size of the shader's bone array.
    static constexpr int MAX_BONES = 32;

    Mesh();
    explicit Mesh(std::string meshName);
    Mesh(const Mesh& other);
    Mesh& operator=(const Mesh&) = delete;

    std::string name;
    std::vector<core::Vec3> positions;
    std::vector<core::Vec3> normals;   // empty: computed smooth on upload
    std::vector<core::Vec2> uvs;       // empty: all zero
    std::vector<core::Color> colors;   // empty: white; multiplied with the material colour
    std::vector<uint8_t> boneIndices;  // skinned meshes: the one bone each vertex follows
    std::vector<uint32_t> indices;     // three per triangle
    std::vector<SubMesh> subMeshes;    // empty: one covering every index
    // Skinned meshes: for each bone, world-to-bone at bind time (mesh space to bone space).
    std::vector<core::Mat4> bindPoses;

    // Call after editing the arrays: the renderer uploads again and the bounds are redone.
    void MarkChanged();
    uint64_t Id() const { return id; }
    uint64_t Version() const { return version; }
    const Bounds& GetBounds() const;

    int VertexCount() const { return int(positions.size()); }
    int TriangleCount() const { return int(indices.size() / 3); }
    int SubMeshCount() const { return subMeshes.empty() ? 1 : int(subMeshes.size()); }
    SubMesh GetSubMesh(int index) const;

    // Smooth normals: each vertex gets the area-weighted sum of the faces that use it.
    void RecalculateNormals();
    // The same triangles with no vertex shared between faces, each face with its own normal:
    // the faceted low-poly look.
    std::shared_ptr<Mesh> Faceted() const;
    // True when every array matches the positions and every index is in range; else `error`.
    bool Validate(std::string& error) const;

private:
    uint64_t id;
    uint64_t version = 1;
    mutable Bounds bounds;
    mutable bool boundsDirty = true;
};

} // namespace lurch::engine::render

namespace lurch::engine::core {
// Meshes in data: a registered name, a primitive name ("box"), or a primitive with its sizes
// ({"primitive": "cylinder", "radius": 0.3, "height": 2, "segments": 10, "flat": true}).
template <> struct Codec<std::shared_ptr<render::Mesh>> {
    static std::string Name() { return "mesh"; }
    static bool Read(std::shared_ptr<render::Mesh>& out, const Value& v, ReadContext& c);
    static Value Write(const std::shared_ptr<render::Mesh>& in, WriteContext& c);
};
} // namespace lurch::engine::core
