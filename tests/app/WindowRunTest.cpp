/*
 * Starts the game as a separate process with a window and judges it from outside, by exit code,
 * standard output and log. WindowedStarts turns the arguments into an ordered list of ways to
 * start, RunWindowed goes through it until a run ends with something other than the no-window
 * code, and SKIP_WITHOUT_WINDOW skips the test if none does. The signal test holds on to a running
 * process instead, and has to see its ready message before it sends anything.
 */
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <regex>

#include "tests/app/ProgramRun.h"

namespace lurch::testing {
namespace {

using namespace std::chrono_literals;
// Sets a machine without a usable display apart from a real failure: this code leads to the next
// start or a skip, other endings are judged by the test.
constexpr int EXIT_NO_WINDOW = 3;

// SDL's offscreen driver first (no X needed); a virtual X server if that cannot open a window.
std::vector<ProgramStart> WindowedStarts(std::vector<std::string> args, std::map<std::string, std::string> env = {}) {
    ProgramStart offscreen{args, env, std::nullopt, std::nullopt};
    offscreen.env["SDL_VIDEODRIVER"] = "offscreen";
    std::vector<ProgramStart> out{offscreen};
    if (std::filesystem::exists("/usr/bin/xvfb-run")) {
        ProgramStart xvfb{args, env, std::nullopt, "xvfb-run"};
        xvfb.env["SDL_VIDEODRIVER"] = "x11";
        out.push_back(xvfb);
    }
    return out;
}

// The first start that could open a window, or nullopt (with every attempt's reason in `why`).
std::optional<ProgramResult> RunWindowed(const std::vector<ProgramStart>& starts, std::string& why) {
    for (const ProgramStart& start : starts) {
        ProgramResult run = RunProgram(start);
        // A crash or any other exit code is returned as well, not retried, so the second driver
        // cannot hide a failure under the first.
        if (!run.Exited(EXIT_NO_WINDOW)) return run;
        why += run.err;
    }
    return std::nullopt;
}

// GTEST_SKIP returns from the function it stands in, so the macro belongs directly in a test body.
// Used within a loop, it ends the whole test and not just that round.
#define SKIP_WITHOUT_WINDOW(result, why)                                                                               \
    if (!(result)) GTEST_SKIP() << "no video driver could open a window:\n" << (why)

TEST(WindowRun, OpensRunsTheFramesAskedForAndExitsCleanly) {
    const std::vector<std::vector<std::string>> variants = {
        {},
        {"--no-vsync"},
        {"--width", "320", "--height", "200"},
        {"--quality", "low"},
    };
    for (const auto& extra : variants) {
        TempDir data;
        std::vector<std::string> args{"--frames", "5", "--data-dir", data.Path().string()};
        args.insert(args.end(), extra.begin(), extra.end());
        std::string why;
        std::optional<ProgramResult> run = RunWindowed(WindowedStarts(args), why);
        SKIP_WITHOUT_WINDOW(run, why);
        EXPECT_TRUE(run->Exited(0)) << run->Describe();
        EXPECT_TRUE(std::regex_match(run->out, std::regex("frames=5 seconds=[0-9.]+ hash=[0-9a-f]{16}\n")))
            << run->Describe();
        EXPECT_NE(run->err.find("Window"), std::string::npos) << run->Describe();
    }
}

TEST(WindowRun, FallsBackToGlesWhenCoreProfileIsMissing) {
    TempDir data;
    // Mesa then offers no desktop GL 3.3, so only the ES request can succeed.
    std::string why;
    std::optional<ProgramResult> run = RunWindowed(
        WindowedStarts({"--frames", "2", "--data-dir", data.Path().string()}, {{"MESA_GL_VERSION_OVERRIDE", "3.0"}}),
        why);
    SKIP_WITHOUT_WINDOW(run, why);
    // The override is an environment variable that Mesa reads. Another driver ignores it and may
    // well offer the core profile, so the fallback would not be put to the test.
    if (run->err.find("Mesa") == std::string::npos) GTEST_SKIP() << "the GL driver is not Mesa's:\n" << run->err;
    EXPECT_TRUE(run->Exited(0)) << run->Describe();
    EXPECT_NE(run->err.find("OpenGL ES 3"), std::string::npos) << run->Describe();
}

TEST(WindowRun, SigtermClosesTheWindowCleanly) {
    TempDir data;
    // Offscreen only: under xvfb-run the signal would reach the wrapper script, not the game.
    RunningProgram program(WindowedStarts({"--data-dir", data.Path().string()}).front());
    // The signal has to wait for this message. Sent during start-up, it could end the process by
    // the default action before the game is ready to handle it.
    if (!program.WaitForStderr("Running", 20s)) {
        ProgramResult ended = program.Wait(20s);
        if (ended.Exited(EXIT_NO_WINDOW))
            GTEST_SKIP() << "the offscreen driver could not open a window:\n" << ended.err;
        FAIL() << "never started running:\n" << ended.Describe();
    }
    program.Signal(SIGTERM);
    ProgramResult run = program.Wait(20s);
    EXPECT_TRUE(run.Exited(0)) << run.Describe();
    // The number of frames is left open, since it depends on how long the game ran before the
    // signal arrived.
    EXPECT_TRUE(std::regex_match(run.out, std::regex("frames=[0-9]+ seconds=[0-9.]+ hash=[0-9a-f]{16}\n")))
        << run.Describe();
}

} // namespace
} // namespace lurch::testing
