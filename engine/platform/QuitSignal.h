#pragma once
// SIGINT and SIGTERM ask the program to stop after the current frame instead of killing it, so
// the save is flushed. Each handler fires once: a second signal kills as usual, in case the loop
// no longer reaches the end of a frame.
namespace lurch::engine::platform {

class QuitSignal {
public:
    // The first call installs; later calls do nothing.
    static void Install();
    static bool Raised();
    // Asks the loop to stop after the current frame, as a signal would.
    static void Raise();
    static void Clear();
};

} // namespace lurch::engine::platform
