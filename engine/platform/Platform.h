#pragma once
// What the frame loop needs from the machine it runs on: its events, the length of each frame,
// and a place to end a frame. A window implements it, and so does the headless stand-in.
namespace lurch::engine::platform {

class Platform {
public:
    virtual ~Platform() = default;

    // Reads pending events (window, signals). The loop calls it in the runtime's PumpEvents stage.
    virtual void PumpEvents() = 0;
    // True once the window was closed or SIGINT/SIGTERM arrived.
    virtual bool QuitRequested() const = 0;
    // Seconds the coming frame advances the clock by.
    virtual double BeginFrame() = 0;
    // Shows what the frame drew; waits out the rest of the frame when a target rate is set
    // (targetFrameRate > 0) and nothing else paces the frames.
    virtual void EndFrame(int targetFrameRate) = 0;
    virtual bool IsHeadless() const = 0;
};

} // namespace lurch::engine::platform
