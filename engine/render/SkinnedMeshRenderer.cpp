/*
 * Works out where the bones put a skinned mesh. BoneMatrices fills one matrix for each bone index,
 * and WorldBounds carries a box per bone through them instead of visiting the vertices on every
 * call.
 */
#include "engine/render/SkinnedMeshRenderer.h"

#include <algorithm>

namespace lurch::engine::render {

void SkinnedMeshRenderer::Describe(core::TypeBuilder<SkinnedMeshRenderer>& t) {
    t.Base<MeshRenderer>().Field("bones", &SkinnedMeshRenderer::bones);
}

void SkinnedMeshRenderer::BoneMatrices(std::vector<core::Mat4>& out) const {
    // Always the full set: a vertex naming a bone past the list rides on the renderer.
    out.assign(Mesh::MAX_BONES, GetTransform().LocalToWorldMatrix());
    for (size_t i = 0; i < out.size() && i < bones.size(); ++i) {
        const core::Transform* bone = bones[i].Get();
        if (!bone) continue;
        // A bone without a bind pose gets the identity, so its vertices are taken as already in
        // the bone's own space.
        const core::Mat4 bind = mesh && i < mesh->bindPoses.size() ? mesh->bindPoses[i] : core::Mat4(1.0f);
        out[i] = bone->LocalToWorldMatrix() * bind;
    }
}

void SkinnedMeshRenderer::RefreshBoneBounds() const {
    // The caller must have checked mesh for null. The boxes are rebuilt only when the mesh's id or
    // version differs from the last one seen.
    if (mesh->Id() == boundsMeshId && mesh->Version() == boundsVersion) return;
    boundsMeshId = mesh->Id();
    boundsVersion = mesh->Version();
    boneBounds.assign(Mesh::MAX_BONES, Bounds{});
    const bool indexed = mesh->boneIndices.size() == mesh->positions.size();
    for (size_t v = 0; v < mesh->positions.size(); ++v) {
        // Without exactly one index per vertex, everything counts as bone 0.
        const size_t bone = indexed ? std::min<size_t>(mesh->boneIndices[v], Mesh::MAX_BONES - 1) : 0;
        boneBounds[bone].Encapsulate(mesh->positions[v]);
    }
}

Bounds SkinnedMeshRenderer::WorldBounds() const {
    if (!mesh) return {};
    RefreshBoneBounds();
    std::vector<core::Mat4> matrices;
    BoneMatrices(matrices);
    Bounds out;
    for (size_t b = 0; b < boneBounds.size(); ++b) {
        if (boneBounds[b].empty) continue;
        out.Encapsulate(boneBounds[b].Transformed(matrices[b]));
    }
    return out;
}

} // namespace lurch::engine::render
