#pragma once
// The clock of the running runtime. Read anywhere through the static accessors; the frame
// loop is the only writer.
#include <cstdint>

namespace lurch::engine::core {

struct TimeState {
    double deltaTime = 0;          // scaled, clamped to maximumDeltaTime
    double unscaledDeltaTime = 0;  // real frame time
    double time = 0;               // scaled seconds since start
    double unscaledTime = 0;
    double fixedTime = 0;
    double timeScale = 1;
    double fixedDeltaTime = 1.0 / 120.0;
    double maximumDeltaTime = 1.0 / 3.0; // a stalled frame never runs more fixed steps than this
    double fixedAccumulator = 0;
    uint64_t frameCount = 0;
    int targetFrameRate = -1;      // -1: as fast as the display (vsync) allows
    bool inFixedStep = false;
};

class Time {
public:
    // Scaled frame time; inside FixedUpdate it is the fixed step, as gameplay code expects.
    static float DeltaTime();
    static float UnscaledDeltaTime();
    static float FixedDeltaTime();
    static float TimeSinceStart();
    static float UnscaledTimeSinceStart();
    static float TimeScale();
    static void SetTimeScale(float scale);
    static uint64_t FrameCount();
    static int TargetFrameRate();
    static void SetTargetFrameRate(int framesPerSecond);
    static void SetFixedDeltaTime(float seconds);

    static TimeState& State();
};

} // namespace lurch::engine::core
