#pragma once
// Merges the static scenery on and below its object into a few draws. Every plain, opaque,
// untextured MeshRenderer there joins one merged mesh per look (shader, sidedness, float and
// colour parameters, shadow flags, layer); its colour goes into the vertex colours, so a street
// of differently painted houses is one draw per look instead of one per box.
//
// It merges the poses, meshes and colours as they are when it runs: anything that moves, is
// re-coloured or has its mesh swapped afterwards keeps its old place and look in the batch. Put
// it only above things that never change (facades, markings, kerbs), never above props, doors
// or anything with a body. The originals stay, with their renderer disabled, so game code that
// looks them up still finds them; enabling one again draws it twice.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflect.h"
#include "engine/render/MeshRenderer.h"

namespace lurch::engine::render {

class StaticBatch : public core::Component {
    LURCH_TYPE(StaticBatch)
public:
    bool batchOnStart = true;

    // Merges every eligible renderer not merged yet into new children "Static Batch N"; a
    // renderer is merged at most once and the batches themselves are never merged again, so a
    // second call adds only scenery that appeared since.
    void Batch();

    // The objects holding the merged meshes (children of this object), oldest first.
    const std::vector<core::Ref<core::SceneObject>>& Batches() const { return batches; }
    // Renderers this component has merged and disabled so far.
    int MergedCount() const { return int(merged.size()); }

    void Start() override;

private:
    std::vector<core::Ref<core::SceneObject>> batches;
    std::vector<core::Ref<MeshRenderer>> merged;
};

} // namespace lurch::engine::render
