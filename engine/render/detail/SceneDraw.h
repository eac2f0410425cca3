#pragma once
// Draws one camera's view into the bound framebuffer: background, opaque surfaces, then
// transparent ones and particle systems together far to near, then debug lines.
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/detail/ParticleDraw.h"

namespace lurch::engine::render {
class Camera;
struct RenderSettings;
struct RenderStats;
} // namespace lurch::engine::render

namespace lurch::engine::render::detail {

struct FrameScene;
class GlProgram;
class GpuCache;
class Programs;
class ShadowMap;

struct LineVertex {
    float position[3];
    uint8_t color[4];
};

struct ViewContext {
    const Camera* camera = nullptr;
    core::Mat4 view{1.0f};
    core::Mat4 projection{1.0f};
    core::Mat4 viewProjection{1.0f};
    core::Vec3 position{0.0f};
    const ShadowMap* shadow = nullptr; // null: no shadows in this view
    float shadowStrength = 0;
    float shadowSoftness = 1; // kernel step in texels; 0 for hard shadows
    float shadowNormalBias = 1.5f; // texels
    float shadowDistance = 0;
    core::Vec3 sunDirection{0, 1, 0}; // towards the sun
    core::Vec3 sunColor{0.0f};
};

class SceneDraw {
public:
    SceneDraw() = default;
    ~SceneDraw();
    SceneDraw(const SceneDraw&) = delete;
    SceneDraw& operator=(const SceneDraw&) = delete;

    // Clears as the camera asks, in the bound framebuffer and viewport.
    void Background(const ViewContext& view, const RenderSettings& settings, Programs& programs);
    // Opaque surfaces, then the sky where none was drawn (Skybox cameras), then transparent ones.
    void Surfaces(const ViewContext& view, const FrameScene& scene, const RenderSettings& settings, Programs& programs,
                  GpuCache& cache, unsigned emptyVao, RenderStats& stats);
    void Lines(const ViewContext& view, const std::vector<LineVertex>& vertices, Programs& programs);

private:
    void Sky(const ViewContext& view, const RenderSettings& settings, GlProgram& program, unsigned emptyVao);

    std::vector<int> opaque;
    std::vector<std::pair<float, int>> transparent; // particle batch b is -(b + 1)
    ParticleDraw particleDraw;
    unsigned lineVao = 0;
    unsigned lineVbo = 0;
};

} // namespace lurch::engine::render::detail
