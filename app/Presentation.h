#pragma once
// What the player sees and touches: the renderer (GL on a window, the null one headless), the
// UI canvas and the pointer feed from input to canvas. Lives inside the runtime's lifetime
// and, with a window, inside the window's.
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Runtime.h"
#include "engine/render/ColourVision.h"
#include "engine/render/RenderQuality.h"
#include "engine/render/Renderer.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/PointerFeed.h"
#include "engine/ui/UiSystem.h"

namespace lurch::engine::platform {
class Window;
}

namespace lurch::app {

struct PresentationOptions {
    std::string quality = engine::render::RenderQuality::DEFAULT_PRESET; // the starting preset's name
    // Keep each frame for a screenshot; off, a window's frames go straight to it (cheaper).
    bool keepFrames = true;
    bool pinQuality = false; // chosen for the run: the player's stored choice does not replace it
};

class Presentation {
public:
    // Null with `error` set when the window's renderer cannot start or the preset is unknown.
    static std::unique_ptr<Presentation> Create(engine::core::Runtime& runtime, engine::platform::Window* window,
                                                std::string& error, const PresentationOptions& options = {});
    ~Presentation();
    Presentation(const Presentation&) = delete;
    Presentation& operator=(const Presentation&) = delete;

    engine::render::Renderer& GetRenderer() { return *renderer; }
    // The last frame as a PNG, through `vision` (colour-vision checks).
    [[nodiscard]] bool SaveScreenshot(const std::filesystem::path& file, std::string& error,
                                      engine::render::ColourVision vision = engine::render::ColourVision::Normal);

private:
    explicit Presentation(engine::core::Runtime& runtime);

    engine::ui::PointerFeed feed; // before the canvas: its hook must run first
    engine::ui::UiSystem ui;
    std::unique_ptr<engine::render::Renderer> renderer;
    engine::ui::DrawList drawList;
    int uiSource = 0;
};

} // namespace lurch::app
