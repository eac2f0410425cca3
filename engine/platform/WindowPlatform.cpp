/*
 * Runs the frame loop on a window: a frame's length is the time between two BeginFrame calls, and
 * a close request or quit signal sets a lasting quit flag.
 */
#include "engine/platform/WindowPlatform.h"

#include "engine/platform/QuitSignal.h"

namespace lurch::engine::platform {

WindowPlatform::WindowPlatform(std::unique_ptr<Window> w) : window(std::move(w)) {}

void WindowPlatform::PumpEvents() {
    window->PumpEvents();
    if (window->CloseRequested() || QuitSignal::Raised()) quit = true;
}

double WindowPlatform::BeginFrame() {
    const auto now = std::chrono::steady_clock::now();
    const double seconds = started ? std::chrono::duration<double>(now - frameStart).count() : FIRST_FRAME_SECONDS;
    frameStart = now;
    started = true;
    return seconds;
}

void WindowPlatform::EndFrame(int targetFrameRate) {
    window->Swap();
    // With vsync active the swap sets the pace, so targetFrameRate is ignored.
    if (!window->VsyncActive()) pacer.Wait(targetFrameRate);
}

} // namespace lurch::engine::platform
