/*
 * Static access to the clock of the current runtime, whose doubles are narrowed to float on the
 * way out. During a fixed step, DeltaTime and TimeSinceStart switch to the fixed clock, so the
 * same gameplay code works in both loops.
 */
#include "engine/core/Time.h"

#include "engine/core/Runtime.h"

namespace lurch::engine::core {

TimeState& Time::State() { return Runtime::Current().GetTime(); }

float Time::DeltaTime() {
    const TimeState& t = State();
    return float(t.inFixedStep ? t.fixedDeltaTime : t.deltaTime);
}
float Time::UnscaledDeltaTime() { return float(State().unscaledDeltaTime); }
float Time::FixedDeltaTime() { return float(State().fixedDeltaTime); }
float Time::TimeSinceStart() {
    const TimeState& t = State();
    return float(t.inFixedStep ? t.fixedTime : t.time);
}
float Time::UnscaledTimeSinceStart() { return float(State().unscaledTime); }
float Time::TimeScale() { return float(State().timeScale); }
// Negative scales become 0, so scaled time can stop but not be set to run backwards.
void Time::SetTimeScale(float scale) { State().timeScale = scale < 0 ? 0 : scale; }
uint64_t Time::FrameCount() { return State().frameCount; }
int Time::TargetFrameRate() { return State().targetFrameRate; }
void Time::SetTargetFrameRate(int framesPerSecond) { State().targetFrameRate = framesPerSecond; }
void Time::SetFixedDeltaTime(float seconds) {
    // A zero or negative step is ignored and the previous one stays.
    if (seconds > 0) State().fixedDeltaTime = seconds;
}

} // namespace lurch::engine::core
