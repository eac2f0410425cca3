/*
 * Builds the renderer and the UI canvas for a run and connects them: the renderer calls a UI
 * source, which sizes the canvas, rebuilds the draw list and hands it back. Screenshots go through
 * the same renderer, with a colour-vision filter applied when asked.
 */
#include "app/Presentation.h"

#include "engine/core/Log.h"
#include "engine/platform/Window.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/NullRenderer.h"

namespace lurch::app {

using namespace lurch::engine;

Presentation::Presentation(core::Runtime& runtime) : feed(runtime), ui(runtime) {}

std::unique_ptr<Presentation> Presentation::Create(core::Runtime& runtime, platform::Window* window,
                                                   std::string& error, const PresentationOptions& options) {
    // Looked up before anything is built, so an unknown name fails early.
    const std::optional<render::RenderQuality> quality = render::RenderQuality::Preset(options.quality);
    if (!quality) {
        error = "unknown quality preset '" + options.quality + "'";
        return nullptr;
    }
    std::unique_ptr<Presentation> p(new Presentation(runtime));
    if (window) {
        render::GlRendererOptions glOptions;
        // Holds the bare window pointer, so the window must outlive the renderer.
        glOptions.drawableSize = [window](int& w, int& h) { window->DrawableSize(w, h); };
        std::unique_ptr<render::GlRenderer> gl = render::GlRenderer::Create(runtime, std::move(glOptions), error);
        if (!gl) return nullptr;
        gl->KeepFrames(options.keepFrames);
        core::Log::Info("Render quality " + options.quality);
        p->renderer = std::move(gl);
    } else {
        p->renderer = std::make_unique<render::NullRenderer>(runtime);
    }
    p->renderer->SetQuality(*quality);
    p->renderer->PinQuality(options.pinQuality);
    // The callback keeps this address, which stays valid because the object lives on the heap and
    // cannot be copied.
    Presentation* self = p.get();
    p->uiSource = p->renderer->AddUiSource([self]() -> const ui::DrawList* {
        // Asked anew on each call, so the layout follows a resized window.
        int w = 0, h = 0;
        self->renderer->ScreenSize(w, h);
        self->ui.SetScreenSize(w, h);
        self->ui.BuildDrawList(self->drawList);
        return &self->drawList;
    });
    // Gives the canvas a size before the first draw.
    int w = 0, h = 0;
    p->renderer->ScreenSize(w, h);
    p->ui.SetScreenSize(w, h);
    return p;
}

Presentation::~Presentation() {
    // Null when Create gave up before a renderer existed.
    if (renderer) renderer->RemoveUiSource(uiSource);
}

bool Presentation::SaveScreenshot(const std::filesystem::path& file, std::string& error, render::ColourVision vision) {
    if (vision == render::ColourVision::Normal) return renderer->SaveScreenshot(file, error);
    // The filter changes a copy of the pixels in memory, not what the renderer draws.
    render::Image image;
    if (!renderer->ReadPixels(image, error)) {
        error = "cannot take a screenshot for " + file.string() + ": " + error;
        return false;
    }
    render::ApplyColourVision(vision, image);
    return image.SavePng(file, error);
}

} // namespace lurch::app
