#pragma once
// Sleeps so that frames end no more often than a target rate. Deadlines advance by whole periods,
// so one slow frame does not shift the rhythm; a loop that has fallen behind restarts the
// schedule from now instead of racing to catch up.
#include <chrono>

namespace lurch::engine::platform {

class FramePacer {
public:
    using Clock = std::chrono::steady_clock;

    // Waits until the next frame is due at `framesPerSecond`; does nothing for a rate <= 0.
    void Wait(int framesPerSecond);
    void Reset() { scheduled = false; }

private:
    Clock::time_point next;
    int rate = 0;
    bool scheduled = false;
};

} // namespace lurch::engine::platform
