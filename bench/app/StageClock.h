#pragma once
// The thread's CPU time in a frame split at the runtime's stage points (docs/frame.md), summed
// over many frames: CPU time rather than wall time, so other work on the core (a shared build
// machine) does not land in whichever stage it interrupted. Markers are stage hooks: one added before any other of its stage marks the stage's
// start, one added after all the others its end; what lies between two markers is the work the
// frame does there (FixedUpdate, Update and the timed sequences, LateUpdate, ...). Make it
// before the modules that add hooks, and call `CloseStages` once they all have (after the scene
// has loaded), so its closing markers come last.
#include <array>
#include <cstdint>
#include <string_view>

#include "engine/core/Runtime.h"

namespace lurch::bench {

class StageClock {
public:
    enum Part {
        PUMP,         // platform events, the autoplay thumb, input
        FIXED_UPDATE, // FixedUpdate of every component, once per step
        PHYSICS,      // the world's steps and their contact and trigger callbacks
        UI,           // pointer events to the canvas
        UPDATE,       // Update of every component (the entity systems among them), timed sequences
        ANIMATE,      // animators, root motion, puppets
        LATE_UPDATE,  // LateUpdate (the entity world's late list, cameras)
        RENDER,       // the renderer's and the mixer's stage
        END_OF_FRAME, // deferred destruction, scene loads and unloads
        PART_COUNT
    };
    static constexpr std::array<std::string_view, PART_COUNT> NAMES = {
        "pump", "fixed_update", "physics", "ui", "update", "animate", "late_update", "render", "end_of_frame"};

    explicit StageClock(engine::core::Runtime& runtime);
    ~StageClock();
    StageClock(const StageClock&) = delete;
    StageClock& operator=(const StageClock&) = delete;

    void CloseStages();
    // Runs one frame; its time goes to the parts.
    void Frame(double seconds);
    void Reset();
    // Microseconds per frame spent in a part, over the frames since the last Reset.
    double MicrosPerFrame(Part part) const;
    double FramesCounted() const { return double(frames); }

private:
    static std::int64_t Now(); // nanoseconds of this thread's CPU time
    void Mark(Part endingPart);
    // A marker at `stage` that ends `endingPart`.
    void AddMarker(engine::core::FrameStage stage, Part endingPart);

    engine::core::Runtime& runtime;
    std::array<std::int64_t, PART_COUNT> nanos{};
    std::uint64_t frames = 0;
    std::int64_t last = 0;
    std::array<int, 10> hooks{};
    int hookCount = 0;
    int closingFrom = 0;
};

} // namespace lurch::bench
