/*
 * At each stage hook, charges the CPU time since the previous mark to the part that ends there.
 * Frame sets the first mark and closes the last part, so the parts add up to the whole frame.
 * Reset starts a new measurement.
 */
#include "bench/app/StageClock.h"

#include <ctime>

namespace lurch::bench {

using engine::core::FrameStage;

StageClock::StageClock(engine::core::Runtime& r) : runtime(r) {
    // Fixed steps alternate FixedUpdate and the physics stage, so the physics stage's opening
    // marker ends a FixedUpdate part; the pump part runs from the start of the frame.
    AddMarker(FrameStage::PhysicsStep, FIXED_UPDATE);
    AddMarker(FrameStage::UiDispatch, FIXED_UPDATE);
    AddMarker(FrameStage::Animate, UPDATE);
    AddMarker(FrameStage::Render, LATE_UPDATE);
    closingFrom = hookCount;
}

StageClock::~StageClock() {
    // The hooks capture `this`, so they must go before the clock does; the runtime has to outlive
    // it.
    for (int i = 0; i < hookCount; ++i) runtime.RemoveStageHook(hooks[std::size_t(i)]);
}

void StageClock::CloseStages() {
    // A repeated call drops the earlier closing markers, so the new ones are again added last.
    for (int i = closingFrom; i < hookCount; ++i) runtime.RemoveStageHook(hooks[std::size_t(i)]);
    hookCount = closingFrom;
    AddMarker(FrameStage::PumpEvents, PUMP);
    AddMarker(FrameStage::PhysicsStep, PHYSICS);
    AddMarker(FrameStage::UiDispatch, UI);
    AddMarker(FrameStage::Animate, ANIMATE);
    AddMarker(FrameStage::Render, RENDER);
}

void StageClock::AddMarker(FrameStage stage, Part endingPart) {
    hooks[std::size_t(hookCount++)] = runtime.AddStageHook(stage, [this, endingPart] { Mark(endingPart); });
}

std::int64_t StageClock::Now() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return std::int64_t(t.tv_sec) * 1000000000 + t.tv_nsec;
}

void StageClock::Mark(Part endingPart) {
    const std::int64_t now = Now();
    // Summed, since a stage can run several times in a frame, as with two physics steps.
    nanos[std::size_t(endingPart)] += now - last;
    last = now;
}

void StageClock::Frame(double seconds) {
    last = Now();
    runtime.Frame(seconds);
    Mark(END_OF_FRAME);
    ++frames;
}

void StageClock::Reset() {
    nanos.fill(0);
    frames = 0;
}

double StageClock::MicrosPerFrame(Part part) const {
    // 6,000,000 ns over 1200 frames gives 5; no frames give 0.
    return frames ? double(nanos[std::size_t(part)]) / 1000.0 / double(frames) : 0;
}

} // namespace lurch::bench
