/*
 * Settles which material a sub-mesh draws with and gives out copies that belong to one renderer.
 * The `materials` list is the state everything here works on: the shared accessors touch its front
 * entry, MaterialFor reads it with a fallback, and InstanceMaterial replaces an entry by a clone.
 * `ownCopies` runs beside it, slot by slot, to tell such a clone from a material that was assigned
 * from outside.
 */
#include "engine/render/MeshRenderer.h"

#include <algorithm>

#include "engine/core/Transform.h"

namespace lurch::engine::render {

void MeshRenderer::Describe(core::TypeBuilder<MeshRenderer>& t) {
    t.Field("mesh", &MeshRenderer::mesh)
        .Field("materials", &MeshRenderer::materials)
        .Property(
            "material", [](const MeshRenderer& r) { return r.SharedMaterial(); },
            [](MeshRenderer& r, std::shared_ptr<Material> m) { r.SetSharedMaterial(std::move(m)); })
        .Field("castShadows", &MeshRenderer::castShadows)
        .Field("receiveShadows", &MeshRenderer::receiveShadows);
}

std::shared_ptr<Material> MeshRenderer::SharedMaterial() const {
    return materials.empty() ? nullptr : materials.front();
}

void MeshRenderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    if (materials.empty())
        materials.push_back(std::move(material));
    else
        materials.front() = std::move(material);
}

const std::shared_ptr<Material>& MeshRenderer::MaterialFor(int subMesh) const {
    // The method returns a reference, so the empty case needs a null pointer that outlives the
    // call.
    static const std::shared_ptr<Material> none;
    if (materials.empty()) return none;
    // With two materials, sub-mesh 5 is held to slot 1 and sub-mesh -1 to slot 0.
    const size_t slot = subMesh < 0 ? 0 : std::min(size_t(subMesh), materials.size() - 1);
    return materials[slot];
}

Material& MeshRenderer::InstanceMaterial(int slot) {
    const size_t index = size_t(slot < 0 ? 0 : slot);
    if (materials.size() <= index) materials.resize(index + 1);
    std::shared_ptr<Material>& entry = materials[index];
    // A copy is made once; the copy then belongs to this renderer alone.
    if (ownCopies.size() <= index) ownCopies.resize(index + 1);
    // A slot that was given another material since the last call no longer matches its remembered
    // copy, so the new material is cloned in turn. The memory is a weak pointer, so it does not
    // keep a replaced copy alive.
    if (!entry || ownCopies[index].lock() != entry) {
        entry = entry ? entry->Clone() : Material::Create({0.7f, 0.7f, 0.7f, 1});
        ownCopies[index] = entry;
    }
    return *entry;
}

Bounds MeshRenderer::WorldBounds() const {
    if (!mesh) return {};
    return mesh->GetBounds().Transformed(GetTransform().LocalToWorldMatrix());
}

} // namespace lurch::engine::render
