#pragma once
// Draws a mesh with its object's transform. Sub-mesh i uses materials[i] (the last material
// when there are fewer); no material draws a neutral grey. Mesh and materials may be swapped
// at any time; the next frame shows the change.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Reflect.h"
#include "engine/render/Bounds.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace lurch::engine::render {

class MeshRenderer : public core::Component {
    LURCH_TYPE(MeshRenderer)
public:
    std::shared_ptr<Mesh> mesh;
    std::vector<std::shared_ptr<Material>> materials;
    bool castShadows = true;
    bool receiveShadows = true;

    // Slot 0, the one a single-material object uses ("material" in data).
    std::shared_ptr<Material> SharedMaterial() const;
    void SetSharedMaterial(std::shared_ptr<Material> material);
    // The material that sub-mesh `subMesh` draws with, or null.
    const std::shared_ptr<Material>& MaterialFor(int subMesh) const;
    // This renderer's own copy of slot `slot`, made on first use (a grey Lit one if the slot is
    // empty), so a change shows on this object alone.
    Material& InstanceMaterial(int slot = 0);

    // Where it is drawn this frame, in world space; empty without a mesh.
    virtual Bounds WorldBounds() const;
    virtual bool IsSkinned() const { return false; }

private:
    std::vector<std::weak_ptr<Material>> ownCopies; // per slot: the copy InstanceMaterial made
};

} // namespace lurch::engine::render
