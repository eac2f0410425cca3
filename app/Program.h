#pragma once
// One run of the game: finds the content, opens the save, loads the scene, runs the loop on the
// chosen platform, and reports how it ended.
#include "app/Options.h"

namespace lurch::app {

class Program {
public:
    // Frames per second when vsync is off, until the game sets its own.
    static constexpr int DEFAULT_TARGET_FRAME_RATE = 300;
    static constexpr unsigned long long DEFAULT_HEADLESS_SEED = 1;

    explicit Program(Options options);

    // Returns the process exit code (see Options.h). A headless run ends with one line on stdout:
    // "frames=<n> seconds=<s, 3 decimals> hash=<16 hex digits>"; everything else goes to stderr.
    int Run();

private:
    Options options;
};

} // namespace lurch::app
