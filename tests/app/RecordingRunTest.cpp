// --record and --replay in the real program: a race recorded headless replays to the same
// closing line without touching the save; a replay names tuning values that differ from the
// recording's and fails when it ends elsewhere; a damaged or foreign file is refused, naming
// its line.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <regex>
#include <string>

#include "tests/app/ProgramRun.h"

namespace lurch::testing {
namespace {

namespace fs = std::filesystem;
// Exit status of a replay that ran through but did not end as its recording says.
constexpr int EXIT_FAILED = 1;
// Exit status when the program refuses to start a run, for an unusable recording as well as for
// flags that contradict it.
constexpr int EXIT_BAD_FLAGS = 2;

// Keeps the directory object together with the results, since file() builds its path from it each
// time and later cases still read that file.
struct Recorded {
    TempDir dir;
    ProgramResult run;
    fs::path file() const { return dir.Path() / "race.rec"; }
    std::string text;
};

// One recording for every case: a minute of level 1 played by the autoplay.
const Recorded& Race() {
    // A function-local static runs the lambda on the first call only, so whichever case comes
    // first pays for the race and each case also works when run alone. The run is not checked
    // here: callers assert that it exited with 0 before relying on the text, and they write
    // altered copies elsewhere instead of changing the shared file.
    static const std::unique_ptr<Recorded> recorded = [] {
        auto r = std::make_unique<Recorded>();
        ProgramStart start;
        start.args = {"--headless", "--level",  "1", "--autoplay", "--seconds", "60", "--record", r->file().string(),
                      "--data-dir", (r->dir.Path() / "data").string()};
        r->run = RunProgram(start, std::chrono::minutes(5));
        r->text = ReadFile(r->file());
        return r;
    }();
    return *recorded;
}

// Passes neither level nor autoplay: the level and the touches have to come from the recording.
// The data directory is the caller's, so a case can look at what the replay left there.
ProgramResult Replay(const fs::path& file, const fs::path& data) {
    ProgramStart start;
    start.args = {"--headless", "--replay", file.string(), "--data-dir", data.string()};
    return RunProgram(start, std::chrono::minutes(5));
}

// The recording with its first line that starts with `prefix` replaced.
std::string Edited(const std::string& text, const std::string& prefix, const std::string& replacement) {
    // The leading line feed ties the prefix to the start of a line, so the word in the middle of a
    // line does not match. The file's first line can't be found this way.
    const size_t at = text.find("\n" + prefix);
    EXPECT_NE(at, std::string::npos) << prefix;
    const size_t end = text.find('\n', at + 1);
    // Keeps the line feeds on both sides of the old line. The replacement is the whole new line,
    // prefix included, without a line feed of its own.
    return text.substr(0, at + 1) + replacement + text.substr(end);
}

TEST(RecordingRun, ARecordedRaceReplaysHeadlessToTheSameClosingLineAndLeavesTheSaveAlone) {
    const Recorded& race = Race();
    ASSERT_TRUE(race.run.Exited(0)) << race.run.Describe();
    // Sixty seconds at 60 frames a second make 3600 frames. The expression must match all of
    // standard output, so a stray line printed there fails the test too.
    ASSERT_TRUE(std::regex_match(race.run.out, std::regex("frames=3600 seconds=60.000 hash=[0-9a-f]{16}\n")))
        << race.run.out;
    EXPECT_NE(race.text.find("\nlevel 1\n"), std::string::npos);
    EXPECT_NE(race.text.find(" touch "), std::string::npos) << "the autoplay's thumb is recorded";
    // The program's output already ends in a line feed, so this finds the complete end line: the
    // word "end" followed by exactly what was printed.
    EXPECT_NE(race.text.find("\nend " + race.run.out), std::string::npos) << "the closing line ends the file";

    TempDir data;
    ProgramResult replay = Replay(race.file(), data.Path());
    EXPECT_TRUE(replay.Exited(0)) << replay.Describe();
    // The closing line carries the hash of the end state, so equal output means the same state and
    // not just the same length.
    EXPECT_EQ(replay.out, race.run.out);
    EXPECT_NE(replay.err.find("ended as recorded"), std::string::npos) << replay.err;
    EXPECT_EQ(replay.err.find("tuning values differ"), std::string::npos) << replay.err;
    EXPECT_FALSE(fs::exists(data.Path() / "save.db")) << "a replay saves nothing";
}

TEST(RecordingRun, AReplayNamesTuningThatDiffersAndFailsWhenItEndsElsewhere) {
    const Recorded& race = Race();
    ASSERT_TRUE(race.run.Exited(0)) << race.run.Describe();
    TempDir dir;
    const fs::path tuned = dir.Path() / "tuned.rec";
    // Changes only what the recording claims about tuning. The replay runs with the program's own
    // values, so it ends as before, exits with 0 and merely reports the difference.
    WriteFile(tuned, Edited(race.text, "tuning man_speed_walk ", "tuning man_speed_walk 99"));
    ProgramResult replay = Replay(tuned, dir.Path() / "a");
    EXPECT_TRUE(replay.Exited(0)) << "the run itself still repeats\n" << replay.Describe();
    EXPECT_NE(replay.err.find("tuning values differ from the recording's"), std::string::npos) << replay.err;
    EXPECT_NE(replay.err.find("man_speed_walk was \"99\""), std::string::npos) << replay.err;

    // The end state of the recording edited: the replay no longer ends as recorded.
    const fs::path moved = dir.Path() / "moved.rec";
    // The new end line is well formed and has the right frames and seconds, so the reader accepts
    // it and the run takes place. Only the comparison of the hash can fail.
    WriteFile(moved, Edited(race.text, "end ", "end frames=3600 seconds=60.000 hash=0000000000000000"));
    replay = Replay(moved, dir.Path() / "b");
    EXPECT_TRUE(replay.Exited(EXIT_FAILED)) << replay.Describe();
    // The replay prints the state it really reached, not the one the edited file claims.
    EXPECT_EQ(replay.out, race.run.out);
    EXPECT_NE(replay.err.find("did not end as recorded"), std::string::npos) << replay.err;
}

TEST(RecordingRun, DamagedForeignAndMissingRecordingsAreRefusedBeforeTheRun) {
    const Recorded& race = Race();
    ASSERT_TRUE(race.run.Exited(0)) << race.run.Describe();
    TempDir dir;
    const fs::path cut = dir.Path() / "cut.rec", foreign = dir.Path() / "scene.json";
    // Cut after a line half way, as a run killed while writing leaves it.
    const std::string kept = race.text.substr(0, race.text.find('\n', race.text.size() / 2) + 1);
    WriteFile(cut, kept);
    WriteFile(foreign, ReadFile(SourceDir() / "content/scenes/root.json"));
    const size_t keptLines = size_t(std::count(kept.begin(), kept.end(), '\n'));
    struct Case {
        fs::path file;
        std::string says;
    };
    // Two files that can be read but not used, then a path that does not exist and one that is a
    // directory. All four give the same exit status and differ in the message.
    for (const Case& c : {Case{cut, ", line " + std::to_string(keptLines + 1) + ": the recording stops before"},
                          Case{foreign, ", line 1: not a lurchway recording"},
                          Case{dir.Path() / "none.rec", "cannot be read"}, Case{dir.Path(), "is a directory"}}) {
        SCOPED_TRACE(c.file.string());
        ProgramResult replay = Replay(c.file, dir.Path() / "data");
        EXPECT_TRUE(replay.Exited(EXIT_BAD_FLAGS)) << replay.Describe();
        EXPECT_NE(replay.err.find(c.file.string()), std::string::npos) << replay.err;
        EXPECT_NE(replay.err.find(c.says), std::string::npos) << replay.err;
        EXPECT_EQ(replay.out, "") << "nothing ran";
    }
    // The recording itself is good here, so the refusal can only come from the seed flag: a replay
    // takes its seed from the file.
    ProgramResult seeded = RunProgram({"--headless", "--replay", race.file().string(), "--seed", "3"});
    EXPECT_TRUE(seeded.Exited(EXIT_BAD_FLAGS)) << seeded.Describe();
    EXPECT_NE(seeded.err.find("set by the recording"), std::string::npos) << seeded.err;
}

} // namespace
} // namespace lurch::testing
