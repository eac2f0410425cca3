#include "engine/ui/UiSystem.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DrawListBuilder.h"
#include "engine/ui/GlyphAtlas.h"

namespace lurch::engine::ui {

UiSystem::UiSystem(core::Runtime& rt) : runtime(rt) {
    // A second one still dispatches what is queued on it, but Find keeps finding the first.
    if (!runtime.Services().Attach<UiSystem>(*this))
        core::Log::Error("UI: this runtime has a UiSystem already; UiSystem::Find keeps finding the first");
    hook = runtime.AddStageHook(core::FrameStage::UiDispatch, [this] { DispatchQueued(); });
}

UiSystem::~UiSystem() {
    runtime.RemoveStageHook(hook);
    runtime.Services().Detach<UiSystem>(*this);
}

UiSystem* UiSystem::Find(const core::Runtime& rt) { return rt.Services().Find<UiSystem>(); }

void UiSystem::SetScreenSize(int width, int height) {
    if (width <= 0 || height <= 0) {
        core::Log::Warning("UI screen size " + std::to_string(width) + "x" + std::to_string(height) +
                           " ignored: it must be positive");
        return;
    }
    screen = {float(width), float(height)};
}

void UiSystem::UpdateLayout() {
    for (Canvas* canvas : Canvas::RootCanvases(runtime)) canvas->UpdateLayout(screen);
}

core::SceneObject* UiSystem::RaycastScreen(core::Vec2 p) const {
    std::vector<Canvas*> canvases = Canvas::RootCanvases(runtime);
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it)
        if (core::SceneObject* hit = (*it)->Raycast(p)) return hit;
    return nullptr;
}

core::SceneObject* UiSystem::Raycast(core::Vec2 windowPixels) {
    UpdateLayout();
    return RaycastScreen({windowPixels.x, screen.y - windowPixels.y});
}

void UiSystem::DispatchPointer(const PointerInput& input) {
    // Fresh rectangles for every event: the handlers of the one before may have moved,
    // shown or destroyed elements.
    UpdateLayout();
    router.Handle(input, screen.y, [this](core::Vec2 p) { return RaycastScreen(p); });
}

void UiSystem::DispatchQueued() {
    std::vector<PointerInput> due;
    due.swap(queue);
    for (const PointerInput& input : due) DispatchPointer(input);
}

void UiSystem::BuildDrawList(DrawList& out) {
    UpdateLayout();
    DrawListBuilder builder(out);
    std::vector<Canvas*> canvases = Canvas::RootCanvases(runtime);
    // Glyphs added while drawing can grow or reset the atlas, which moves glyphs drawn
    // earlier in the same list; a second pass finds them all in place.
    for (int attempt = 0; attempt < 2; ++attempt) {
        uint64_t generation = GlyphAtlas::Shared().Generation();
        builder.Begin(int(screen.x), int(screen.y));
        for (Canvas* canvas : canvases) canvas->Draw(builder);
        if (GlyphAtlas::Shared().Generation() == generation) break;
    }
}

} // namespace lurch::engine::ui
