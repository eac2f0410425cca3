/*
 * Makes the window at the first call and keeps it, or the failure text, in function statics; once
 * either is set, later calls get it back and their title is ignored.
 */
#include "bench/render/BenchWindow.h"

#include <cstdlib>
#include <memory>

namespace lurch::bench {

engine::platform::Window* SharedWindow(const char* title, std::string& error) {
    static std::unique_ptr<engine::platform::Window> window;
    static std::string failure;
    if (!window && failure.empty()) {
        // The 0 lets a driver already set in the environment win.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        engine::platform::WindowSettings settings;
        settings.title = title;
        settings.width = 1280;
        settings.height = 720;
        settings.vsync = false;
        engine::platform::WindowResult created = engine::platform::Window::Create(settings);
        window = std::move(created.window);
        failure = created.error;
    }
    error = failure;
    return window.get();
}

} // namespace lurch::bench
