#pragma once
// A mesh whose vertices follow bones: each vertex rides on the one bone its boneIndices entry
// names (the chunky characters are rigid parts on a skeleton). Vertex v of bone b lands at
// bones[b]'s world matrix × mesh.bindPoses[b] × v. A bone that is missing or destroyed rides on
// this renderer's own transform, so a skin with fewer bones still draws whole.
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"

namespace lurch::engine::render {

class SkinnedMeshRenderer : public MeshRenderer {
    LURCH_TYPE(SkinnedMeshRenderer)
public:
    std::vector<core::Ref<core::Transform>> bones;

    // Mesh::MAX_BONES matrices, one per bone index a vertex may name.
    void BoneMatrices(std::vector<core::Mat4>& out) const;
    Bounds WorldBounds() const override;
    bool IsSkinned() const override { return true; }

private:
    void RefreshBoneBounds() const;

    mutable std::vector<Bounds> boneBounds; // per bone, in mesh space
    mutable uint64_t boundsMeshId = 0;
    mutable uint64_t boundsVersion = 0;
};

} // namespace lurch::engine::render
