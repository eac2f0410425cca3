#pragma once
// The renderer of a window: OpenGL 3.3 core or OpenGL ES 3.0 (the common subset, so a browser
// build can share it), loaded through libepoxy. It needs the window's context to be current
// while it is created, draws and is destroyed (destroy it before the window).
//
// A frame: each camera by depth renders its view (sky, surfaces lit by the sun with soft
// shadows, fog) into the screen or its texture, then its image effects and colour grading;
// then the UI; the finished picture is kept for ReadPixels and copied to the window.
#include <functional>
#include <memory>
#include <string>

#include "engine/render/Renderer.h"

namespace lurch::engine::render {

struct GlRendererOptions {
    // The window's drawable size in pixels, asked every frame.
    std::function<void(int& width, int& height)> drawableSize;
    int msaaSamples = 4;     // 1 turns multisampling off
    int shadowMapSize = 2048;
};

class GlRenderer final : public Renderer {
public:
    // Null with `error` set when no usable context is current or the shaders do not build.
    static std::unique_ptr<GlRenderer> Create(core::Runtime& runtime, GlRendererOptions options, std::string& error);
    ~GlRenderer() override;

    bool IsHeadless() const override { return false; }
    void ScreenSize(int& width, int& height) const override;
    [[nodiscard]] bool ReadPixels(Image& out, std::string& error, const RenderTexture* texture = nullptr) override;

    bool IsGles() const;
    // "<GL_VERSION> / <GL_RENDERER>".
    const std::string& ContextDescription() const;

    struct Impl;

protected:
    void Draw() override;

private:
    GlRenderer(core::Runtime& runtime, std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl;
};

} // namespace lurch::engine::render
