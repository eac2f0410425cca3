/*
 * Holds what renderers share whatever they draw with: the place in the runtime's services, the
 * hook on the Render stage, and the debug lines and UI sources gathered for the subclass's Draw.
 * The destructor takes back both the hook and the service entry through the runtime reference, so
 * the runtime has to outlive the renderer.
 */
#include "engine/render/Renderer.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace lurch::engine::render {

Renderer* Renderer::Of(const core::Runtime* rt) { return rt ? rt->Services().Find<Renderer>() : nullptr; }

Renderer* Renderer::Current() { return Of(core::Runtime::CurrentOrNull()); }

Renderer::Renderer(core::Runtime& rt) : runtime(rt) {
    // A second renderer still draws, but Of and Current keep finding the first.
    if (!runtime.Services().Attach<Renderer>(*this))
        core::Log::Error("Render: this runtime has a renderer already; Renderer::Of keeps finding the first");
    hookId = runtime.AddStageHook(core::FrameStage::Render, [this] { RenderFrame(); });
}

Renderer::~Renderer() {
    runtime.RemoveStageHook(hookId);
    runtime.Services().Detach<Renderer>(*this);
}

void Renderer::RenderFrame() {
    // Lines are cleared after Draw has had them, so one added while Draw runs goes with the rest.
    Draw();
    lines.clear();
}

void Renderer::DrawLine(const core::Vec3& from, const core::Vec3& to, const core::Color& color) {
    lines.push_back({from, to, color});
}

Renderer::LineSink Renderer::Lines() {
    // The sink keeps a bare pointer to this renderer and must not be called once it is destroyed.
    return [this](const core::Vec3& from, const core::Vec3& to, const core::Color& color) { DrawLine(from, to, color); };
}

int Renderer::AddUiSource(UiSource source) {
    // Ids only count up, so removing an id twice cannot hit a newer source.
    const int id = nextUiSourceId++;
    uiSources.emplace_back(id, std::move(source));
    return id;
}

void Renderer::RemoveUiSource(int id) {
    uiSources.erase(std::remove_if(uiSources.begin(), uiSources.end(), [id](auto& entry) { return entry.first == id; }),
                    uiSources.end());
}

bool Renderer::SaveScreenshot(const std::filesystem::path& file, std::string& error) {
    Image image;
    if (!ReadPixels(image, error)) {
        error = "cannot take a screenshot for " + file.string() + ": " + error;
        return false;
    }
    return image.SavePng(file, error);
}

} // namespace lurch::engine::render
