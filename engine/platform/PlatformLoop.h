#pragma once
// Drives a runtime's frames with the time a platform hands out, until a limit is reached or the
// platform reports a quit request. While it lives, the runtime's PumpEvents stage pumps the
// platform.
#include <cstdint>
#include <optional>

#include "engine/core/Runtime.h"
#include "engine/platform/Platform.h"

namespace lurch::engine::platform {

struct LoopLimits {
    std::optional<std::uint64_t> frames; // stop after this many frames
    std::optional<double> seconds;       // stop once this much frame time has passed
};

struct LoopResult {
    std::uint64_t frames = 0;
    double seconds = 0; // sum of the frame times handed to the runtime
    bool quitRequested = false;
};

class PlatformLoop {
public:
    PlatformLoop(core::Runtime& runtime, Platform& platform);
    ~PlatformLoop();
    PlatformLoop(const PlatformLoop&) = delete;
    PlatformLoop& operator=(const PlatformLoop&) = delete;

    // With no limit, runs until a quit request.
    LoopResult Run(const LoopLimits& limits);

private:
    bool LimitReached(const LoopLimits& limits, const LoopResult& progress) const;

    core::Runtime& runtime;
    Platform& platform;
    int pumpHook = 0;
};

} // namespace lurch::engine::platform
