#pragma once
// The platform of a real run: a window, frames as long as the wall clock says, and a frame
// pacer for when vsync is off.
#include <chrono>
#include <memory>

#include "engine/platform/FramePacer.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Window.h"

namespace lurch::engine::platform {

class WindowPlatform final : public Platform {
public:
    // The first frame has no previous one to measure; it counts as this long.
    static constexpr double FIRST_FRAME_SECONDS = 1.0 / 60.0;

    explicit WindowPlatform(std::unique_ptr<Window> window);

    void PumpEvents() override;
    bool QuitRequested() const override { return quit; }
    double BeginFrame() override;
    void EndFrame(int targetFrameRate) override;
    bool IsHeadless() const override { return false; }

    Window& GetWindow() { return *window; }

private:
    std::unique_ptr<Window> window;
    FramePacer pacer;
    std::chrono::steady_clock::time_point frameStart;
    bool started = false;
    bool quit = false;
};

} // namespace lurch::engine::platform
