// A window's run, recorded with its wall-clock frame times, replays headless to its closing
// line: the recorded frame times, screen size and touches are all the simulation needs.
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/app/ProgramRun.h"

namespace lurch::testing {
namespace {

constexpr int EXIT_NO_WINDOW = 3;

TEST(RecordingWindow, AWindowRecordingReplaysHeadlessToItsClosingLine) {
    TempDir dir;
    const std::filesystem::path file = dir.Path() / "window.rec";
    // Off-screen, not the lead's default size, so the headless replay must take the recorded one.
    ProgramStart start{{"--level", "1", "--autoplay", "--seconds", "24", "--width", "600", "--height", "1000",
                        "--record", file.string(), "--data-dir", (dir.Path() / "a").string()},
                       {{"SDL_VIDEODRIVER", "offscreen"}},
                       std::nullopt,
                       std::nullopt};
    ProgramResult recorded = RunProgram(start, std::chrono::minutes(2));
    if (recorded.Exited(EXIT_NO_WINDOW)) GTEST_SKIP() << "no video driver could open a window:\n" << recorded.err;
    ASSERT_TRUE(recorded.Exited(0)) << recorded.Describe();
    const std::string text = ReadFile(file);
    EXPECT_NE(text.find("\nclock variable\n"), std::string::npos);
    EXPECT_NE(text.find("\nscreen 600 1000\n"), std::string::npos);
    EXPECT_NE(text.find(" touch "), std::string::npos) << "the race has begun and the thumb plays";

    ProgramStart replayStart;
    replayStart.args = {"--headless", "--replay", file.string(), "--data-dir", (dir.Path() / "b").string()};
    ProgramResult replay = RunProgram(replayStart, std::chrono::minutes(2));
    EXPECT_TRUE(replay.Exited(0)) << replay.Describe();
    EXPECT_EQ(replay.out, recorded.out);
}

} // namespace
} // namespace lurch::testing
