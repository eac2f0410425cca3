#include "engine/platform/PlatformLoop.h"

#include <algorithm>

namespace lurch::engine::platform {

PlatformLoop::PlatformLoop(core::Runtime& r, Platform& p) : runtime(r), platform(p) {
    pumpHook = runtime.AddStageHook(core::FrameStage::PumpEvents, [this] { platform.PumpEvents(); });
}

PlatformLoop::~PlatformLoop() { runtime.RemoveStageHook(pumpHook); }

bool PlatformLoop::LimitReached(const LoopLimits& limits, const LoopResult& progress) const {
    if (limits.frames && progress.frames >= *limits.frames) return true;
    // Relative slack: 120 frames of 1/60 s add up to a hair under 2 s in binary.
    if (limits.seconds && progress.seconds >= *limits.seconds - 1e-9 * std::max(1.0, *limits.seconds)) return true;
    return false;
}

LoopResult PlatformLoop::Run(const LoopLimits& limits) {
    LoopResult result;
    // A signal that came before the first frame is seen here rather than a frame later.
    platform.PumpEvents();
    while (!LimitReached(limits, result) && !platform.QuitRequested()) {
        const double seconds = platform.BeginFrame();
        runtime.Frame(seconds);
        ++result.frames;
        result.seconds += seconds;
        platform.EndFrame(runtime.GetTime().targetFrameRate);
    }
    result.quitRequested = platform.QuitRequested();
    return result;
}

} // namespace lurch::engine::platform
