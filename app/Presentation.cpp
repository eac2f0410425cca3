#include "app/Presentation.h"

#include "engine/platform/Window.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/NullRenderer.h"

namespace lurch::app {

using namespace lurch::engine;

Presentation::Presentation(core::Runtime& runtime) : feed(runtime), ui(runtime) {}

std::unique_ptr<Presentation> Presentation::Create(core::Runtime& runtime, platform::Window* window,
                                                   std::string& error) {
    std::unique_ptr<Presentation> p(new Presentation(runtime));
    if (window) {
        render::GlRendererOptions options;
        options.drawableSize = [window](int& w, int& h) { window->DrawableSize(w, h); };
        p->renderer = render::GlRenderer::Create(runtime, std::move(options), error);
        if (!p->renderer) return nullptr;
    } else {
        p->renderer = std::make_unique<render::NullRenderer>(runtime);
    }
    Presentation* self = p.get();
    p->uiSource = p->renderer->AddUiSource([self]() -> const ui::DrawList* {
        int w = 0, h = 0;
        self->renderer->ScreenSize(w, h);
        self->ui.SetScreenSize(w, h);
        self->ui.BuildDrawList(self->drawList);
        return &self->drawList;
    });
    int w = 0, h = 0;
    p->renderer->ScreenSize(w, h);
    p->ui.SetScreenSize(w, h);
    return p;
}

Presentation::~Presentation() {
    if (renderer) renderer->RemoveUiSource(uiSource);
}

bool Presentation::SaveScreenshot(const std::filesystem::path& file, std::string& error, render::ColourVision vision) {
    if (vision == render::ColourVision::Normal) return renderer->SaveScreenshot(file, error);
    render::Image image;
    if (!renderer->ReadPixels(image, error)) {
        error = "cannot take a screenshot for " + file.string() + ": " + error;
        return false;
    }
    render::ApplyColourVision(vision, image);
    return image.SavePng(file, error);
}

} // namespace lurch::app
