#pragma once
// The game's window and its GL context: OpenGL 3.3 core where the driver offers it, OpenGL ES 3.0
// otherwise. Works on a desktop, under Xvfb and with SDL_VIDEODRIVER=offscreen. One at a time.
#include <memory>
#include <string>

#include "engine/core/Math.h"

namespace lurch::engine::platform {

class Window;

struct WindowSettings {
    std::string title = "Lurchway";
    int width = 1280;
    int height = 720;
    bool fullscreen = false; // desktop resolution, no mode change
    bool vsync = true;
};

struct [[nodiscard]] WindowResult {
    std::unique_ptr<Window> window; // null on failure
    std::string error;              // what failed and SDL's message

    bool Ok() const { return window != nullptr; }
};

class Window {
public:
    static WindowResult Create(const WindowSettings& settings);

    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Drains pending window events into the current runtime's input; a close request sticks
    // until the window is gone.
    void PumpEvents();
    bool CloseRequested() const { return closeRequested; }

    void Clear(core::Color color);
    void Swap();

    // False when vsync was asked for and the driver refused, or was not asked for.
    bool VsyncActive() const { return vsyncActive; }
    bool IsGles() const { return gles; }
    // "<GL_VERSION> / <GL_RENDERER>", for the log.
    const std::string& ContextDescription() const { return contextDescription; }
    const std::string& VideoDriver() const { return videoDriver; }
    void DrawableSize(int& width, int& height) const;

private:
    struct Handles;
    explicit Window(std::unique_ptr<Handles> handles);

    std::unique_ptr<Handles> handles;
    std::string contextDescription;
    std::string videoDriver;
    bool vsyncActive = false;
    bool gles = false;
    bool closeRequested = false;
    bool cursorLocked = false;
    bool cursorVisible = true;
};

} // namespace lurch::engine::platform
