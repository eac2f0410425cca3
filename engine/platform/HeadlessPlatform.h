#pragma once
// The platform of tests, benchmarks and simulation runs: no window, no device, and every frame
// lasts the same fixed time, so a run with a seed is repeatable.
#include "engine/platform/Platform.h"

namespace lurch::engine::platform {

class HeadlessPlatform final : public Platform {
public:
    static constexpr double DEFAULT_FRAME_SECONDS = 1.0 / 60.0;

    // `frameSeconds` must be positive and finite.
    explicit HeadlessPlatform(double frameSeconds = DEFAULT_FRAME_SECONDS);

    void PumpEvents() override;
    bool QuitRequested() const override { return quit; }
    double BeginFrame() override { return frameSeconds; }
    void EndFrame(int) override {}
    bool IsHeadless() const override { return true; }

    double FrameSeconds() const { return frameSeconds; }
    void RequestQuit() { quit = true; }

private:
    double frameSeconds;
    bool quit = false;
};

} // namespace lurch::engine::platform
