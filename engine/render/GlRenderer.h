#pragma once
// The renderer of a window: OpenGL 3.3 core or OpenGL ES 3.0 (the common subset, so a browser
// build can share it), loaded through libepoxy. It needs the window's context to be current
// while it is created, draws and is destroyed (destroy it before the window).
//
// A frame: each camera by depth renders its view (sky, surfaces lit by the sun with soft
// shadows, fog) into the screen or its texture, then its image effects and colour grading;
// then the UI; the finished picture is kept for ReadPixels and copied to the window. The
// quality (Renderer::SetQuality) sets the shadow maps, multisampling and the size of the 3D
// picture, which is upscaled to the screen under a full-size UI; a change takes effect at the
// start of the next frame.
#include <functional>
#include <memory>
#include <string>

#include "engine/render/Renderer.h"

namespace lurch::engine::render {

struct GlRendererOptions {
    // The window's drawable size in pixels, asked every frame.
    std::function<void(int& width, int& height)> drawableSize;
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
    // The quality the last frame was drawn with: the one asked for, brought into range and
    // limited to what the driver offers.
    const RenderQuality& AppliedQuality() const;
    // On (the default), each finished frame is kept in a texture for ReadPixels and screenshots.
    // Off, frames are drawn straight into the window, which spares a full-screen copy a frame,
    // and ReadPixels of the screen refuses.
    void KeepFrames(bool keep);

    struct Impl;

protected:
    void Draw() override;

private:
    GlRenderer(core::Runtime& runtime, std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl;
};

} // namespace lurch::engine::render
