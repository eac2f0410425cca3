#pragma once
// What one frame draws, gathered once from the runtime's live objects: every visible mesh part
// with its matrices and material, the particles, the cameras, the sun and the post-processing
// volume.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Bounds.h"
#include "engine/render/Mesh.h"
#include "engine/render/detail/ParticleDraw.h"

namespace lurch::engine::core {
class Runtime;
}

namespace lurch::engine::render {
class Camera;
class Light;
class Material;
class PostProcessVolume;
} // namespace lurch::engine::render

namespace lurch::engine::render::detail {

class GpuCache;
struct GpuMesh;

struct DrawItem {
    const GpuMesh* mesh = nullptr;
    SubMesh subMesh;
    const Material* material = nullptr;
    core::Mat4 model{1.0f};
    glm::mat3 normalMatrix{1.0f};
    Bounds bounds;
    int boneOffset = -1; // skinned: the first of Mesh::MAX_BONES matrices in FrameScene::bones
    int layer = 0;
    bool castShadows = true;
    bool receiveShadows = true;
    bool mirrored = false; // an odd number of negative scales turns the winding round
};

struct FrameScene {
    std::vector<DrawItem> items;
    std::vector<core::Mat4> bones;
    std::vector<Camera*> cameras; // enabled, in drawing order
    const Light* sun = nullptr;
    const PostProcessVolume* volume = nullptr;
    ParticleFrame particles;

    // `fallback` draws sub-meshes that have no material.
    void Gather(const core::Runtime& runtime, GpuCache& cache, const Material& fallback);
};

} // namespace lurch::engine::render::detail
