#include "engine/platform/FramePacer.h"

#include <thread>

namespace lurch::engine::platform {

void FramePacer::Wait(int framesPerSecond) {
    const Clock::time_point now = Clock::now();
    if (framesPerSecond <= 0 || !scheduled || rate != framesPerSecond) {
        // The first paced frame only sets the rhythm.
        next = now;
        rate = framesPerSecond;
        scheduled = framesPerSecond > 0;
        return;
    }
    next += std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / framesPerSecond));
    if (next <= now) {
        next = now; // behind: no sleep, count again from here
        return;
    }
    std::this_thread::sleep_until(next);
}

} // namespace lurch::engine::platform
