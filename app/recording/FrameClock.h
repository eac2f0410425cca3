#pragma once
// The platform of a recorded or replayed run: the real one (window or headless) for events,
// quitting and showing frames, with the length of each frame passed through `clock`, which a
// recorder uses to note it and a replay to hand out the recorded one instead.
#include <functional>

#include "engine/platform/Platform.h"

namespace lurch::app::recording {

class FrameClock final : public engine::platform::Platform {
public:
    // Called once per frame with the seconds the real platform measured; returns the frame's.
    using Clock = std::function<double(double measured)>;

    FrameClock(engine::platform::Platform& platform, Clock clock) : platform(platform), clock(std::move(clock)) {}

    void PumpEvents() override { platform.PumpEvents(); }
    bool QuitRequested() const override { return platform.QuitRequested(); }
    double BeginFrame() override { return clock(platform.BeginFrame()); }
    void EndFrame(int targetFrameRate) override { platform.EndFrame(targetFrameRate); }
    bool IsHeadless() const override { return platform.IsHeadless(); }

private:
    engine::platform::Platform& platform;
    Clock clock;
};

} // namespace lurch::app::recording
