#pragma once
// The GL renderer's state, shared by its source files.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/GlRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/UiPass.h"
#include "engine/render/detail/FrameScene.h"
#include "engine/render/detail/GlTarget.h"
#include "engine/render/detail/GpuCache.h"
#include "engine/render/detail/LogOnce.h"
#include "engine/render/detail/Programs.h"
#include "engine/render/detail/SceneDraw.h"
#include "engine/render/detail/ShadowMap.h"

namespace lurch::engine::render {

class Camera;

struct GlRenderer::Impl {
    explicit Impl(bool gles) : programs(gles) {}
    ~Impl();

    // Draws one camera into its target (the screen picture or its render texture).
    void RenderCamera(Camera& camera, const RenderSettings& settings, RenderStats& stats);

    GlRendererOptions options;
    std::string contextDescription;
    detail::Programs programs;
    detail::GpuCache cache;
    detail::TargetPool pool;
    // One per size in use, so cameras of different sizes do not reallocate a map each frame.
    std::map<int, detail::ShadowMap> shadowMaps;
    detail::SceneDraw sceneDraw;
    detail::FrameScene scene;
    detail::GlTarget screen; // the finished frame, kept for ReadPixels
    std::vector<detail::LineVertex> lineVertices;
    UiPass uiPass;
    detail::LogOnce errors;
    std::shared_ptr<Material> fallbackMaterial = Material::Create({0.7f, 0.7f, 0.7f, 1});
    unsigned emptyVao = 0; // full-screen triangles take their corners from gl_VertexID
    double time = 0;
    uint64_t frames = 0;
    bool framesDrawn = false;
};

} // namespace lurch::engine::render
