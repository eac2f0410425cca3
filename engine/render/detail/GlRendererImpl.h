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
    // Takes a new quality: the scratch targets and shadow maps go, to be made again at their
    // new sizes as the frame asks for them.
    void ApplyQuality(const RenderQuality& wanted);

    GlRendererOptions options;
    int maxSamples = 1;
    RenderQuality asked;  // as last set, to notice a change
    RenderQuality active; // what frames are drawn with
    bool qualityApplied = false;
    std::string contextDescription;
    detail::Programs programs;
    detail::GpuCache cache;
    detail::TargetPool pool;
    // One per size in use, so cameras of different sizes do not reallocate a map each frame.
    std::map<int, detail::ShadowMap> shadowMaps;
    detail::SceneDraw sceneDraw;
    detail::FrameScene scene;
    detail::GlTarget screen; // the finished frame, kept for ReadPixels
    detail::GlTarget window; // the window's own framebuffer (0), never created or released
    detail::GlTarget* frameTarget = &screen; // where this frame's screen cameras and UI draw
    std::vector<detail::LineVertex> lineVertices;
    UiPass uiPass;
    detail::LogOnce errors;
    std::shared_ptr<Material> fallbackMaterial = Material::Create({0.7f, 0.7f, 0.7f, 1});
    unsigned emptyVao = 0; // full-screen triangles take their corners from gl_VertexID
    double time = 0;
    uint64_t frames = 0;
    bool framesDrawn = false;
    bool keepFrames = true;
    bool lastFrameKept = false;
};

} // namespace lurch::engine::render
