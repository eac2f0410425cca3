#pragma once
// Particle systems in a frame: their quads gathered once per frame into one instance list
// (one run per system), uploaded once, and drawn by each camera as one instanced draw per
// system among the transparent surfaces.
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Bounds.h"
#include "engine/render/ParticleTypes.h"

namespace lurch::engine::render {
class ParticleSystem;
class Texture;
struct RenderSettings;
struct RenderStats;
} // namespace lurch::engine::render

namespace lurch::engine::render::detail {

class GpuCache;
class Programs;
struct ViewContext;

struct ParticleInstance {
    float center[3];
    float size;
    float rotation;
    uint8_t color[4];
};

struct ParticleBatch {
    size_t first = 0; // in the frame's instance list
    int count = 0;
    Bounds bounds;
    int layer = 0;
    ParticleSprite sprite = ParticleSprite::SoftDot;
    bool additive = false;
    const Texture* texture = nullptr;
};

struct ParticleFrame {
    std::vector<ParticleInstance> instances;
    std::vector<ParticleBatch> batches;
    uint64_t generation = 0; // bumps every gather, so the upload happens once per frame

    void Clear();
    // The system's live particles as they stand now (between steps, moved on by their speed).
    void Add(const ParticleSystem& system, int layer);
};

class ParticleDraw {
public:
    ParticleDraw() = default;
    ~ParticleDraw();
    ParticleDraw(const ParticleDraw&) = delete;
    ParticleDraw& operator=(const ParticleDraw&) = delete;

    // In the bound framebuffer, depth tested against what is drawn, writing no depth.
    void Draw(const ViewContext& view, const ParticleFrame& frame, const ParticleBatch& batch,
              const RenderSettings& settings, Programs& programs, GpuCache& cache, RenderStats& stats);

private:
    void Upload(const ParticleFrame& frame);

    unsigned vao = 0;
    unsigned vbo = 0;
    uint64_t uploaded = UINT64_MAX;
};

} // namespace lurch::engine::render::detail
