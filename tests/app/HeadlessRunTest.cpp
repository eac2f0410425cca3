/*
 * Runs the program headless as a child process and checks what it leaves behind: the one closing
 * line on stdout, the log on stderr, the dump file and the exit code. The closing line carries a
 * hash of the end state, and most checks compare two runs by it: equal where the state should be
 * the same, different where a scene was changed. The fixture starts the runs, cuts the hash out
 * and writes edited copies of a small still scene, so that the only difference between two runs is
 * the one under test.
 */
#include <gtest/gtest.h>

#include <csignal>
#include <regex>

#include <nlohmann/json.hpp>

#include "tests/app/ProgramRun.h"

namespace lurch::testing {
namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

// Seconds have exactly three decimals and the hash sixteen lowercase hex digits. The line break is
// part of the pattern, so with regex_match any further output on stdout fails the test.
const std::regex CLOSING_LINE("frames=[0-9]+ seconds=[0-9]+\\.[0-9]{3} hash=[0-9a-f]{16}\n");

class HeadlessRun : public ::testing::Test {
protected:
    // A headless run that keeps its save in this test's own directory.
    ProgramResult Run(std::vector<std::string> args) {
        // The common flags go in front, so a test passes only what is special to it. Runs within
        // one test share the save directory.
        args.insert(args.begin(), {"--headless", "--data-dir", data.Path().string()});
        return RunProgram(args);
    }
    std::string HashOf(const ProgramResult& run) {
        std::smatch m;
        std::regex_search(run.out, m, std::regex("hash=([0-9a-f]{16})"));
        // A search that finds nothing leaves no groups, and the result is then an empty string
        // rather than a failure.
        return m.size() > 1 ? m[1].str() : "";
    }
    fs::path RootScene() const { return SourceDir() / "content/scenes/root.json"; }
    // A street that stands still: no runner, no race, the same poses every run.
    fs::path StillScene() const { return SourceDir() / "tests/app/fixtures/still_street.json"; }
    // The still street with one string replaced, written under the test's directory.
    fs::path EditedStillScene(const std::string& from, const std::string& to, const fs::path& file) {
        // Only the first occurrence is replaced, so the text to find should be unique in the
        // scene. Its quotes belong to it: "Home" with them matches the whole name and not a part
        // of a longer one.
        std::string text = ReadFile(StillScene());
        size_t at = text.find(from);
        EXPECT_NE(at, std::string::npos) << "still_street.json no longer contains " << from;
        if (at != std::string::npos) text.replace(at, from.size(), to);
        // The target may lie several directories deep, as the content tree's root scene does.
        fs::create_directories(file.parent_path());
        WriteFile(file, text);
        return file;
    }

    // The program's saves go here, the scenes and dumps a test writes go to the directory below.
    TempDir data;
    TempDir files;
};

TEST_F(HeadlessRun, SameSeedGivesTheSameSingleClosingLine) {
    ProgramResult first = Run({"--seed", "42", "--frames", "30"});
    ProgramResult second = Run({"--seed", "42", "--frames", "30"});
    ASSERT_TRUE(first.Exited(0)) << first.Describe();
    ASSERT_TRUE(second.Exited(0)) << second.Describe();
    EXPECT_TRUE(std::regex_match(first.out, CLOSING_LINE)) << first.out;
    // Searching backwards from position 0 can match only at the very start, so this tests a
    // prefix. Thirty frames of 1/60 s make the 0.500.
    EXPECT_EQ(first.out.rfind("frames=30 seconds=0.500 hash=", 0), 0u) << first.out;
    EXPECT_EQ(first.out, second.out);
    EXPECT_NE(first.err.find("[info]"), std::string::npos) << "log lines belong on stderr:\n" << first.err;
}

TEST_F(HeadlessRun, FrameLimitsAndFrameTimeSetFramesAndSeconds) {
    struct Case {
        std::vector<std::string> args;
        std::string expected;
    };
    // Each expected text ends before the hash, which these cases do not pin down.
    const Case cases[] = {
        {{"--frames", "120", "--fixed-dt", "0.02"}, "frames=120 seconds=2.400 "},
        {{"--seconds", "2"}, "frames=120 seconds=2.000 "},                    // 120 x 1/60 is a hair under 2 in binary
        {{"--seconds", "1", "--fixed-dt", "0.3"}, "frames=4 seconds=1.200 "}, // the frame that crosses the limit runs
        {{"--frames", "3", "--seconds", "10"}, "frames=3 seconds=0.050 "},    // whichever limit comes first
        {{"--frames", "012"}, "frames=12 seconds=0.200 "},                    // decimal, not octal
        {{"--frames", "0"}, "frames=0 seconds=0.000 "},
    };
    for (const Case& c : cases) {
        ProgramResult run = Run(c.args);
        ASSERT_TRUE(run.Exited(0)) << run.Describe();
        EXPECT_TRUE(std::regex_match(run.out, CLOSING_LINE)) << run.out;
        EXPECT_EQ(run.out.rfind(c.expected, 0), 0u) << "expected " << c.expected << "got " << run.out;
    }
}

TEST_F(HeadlessRun, HashFollowsTheEndStateNotTheFile) {
    const std::string original = HashOf(Run({"--frames", "2", "--scene", StillScene().string()}));
    // Without this, two runs that printed no hash would both give an empty string and compare as
    // equal.
    ASSERT_FALSE(original.empty());
    // Replacing a name by itself gives the same scene under another file name, so an equal hash
    // shows that the path plays no part in it.
    fs::path copy = EditedStillScene("\"Home\"", "\"Home\"", files.Path() / "copy.json");
    fs::path moved =
        EditedStillScene("\"position\": [0, 0, 55]", "\"position\": [0, 0, 56]", files.Path() / "moved.json");
    // Only a name differs here and no pose, so the hash must take in names as well as positions.
    fs::path renamed = EditedStillScene("\"Home\"", "\"House\"", files.Path() / "renamed.json");
    EXPECT_EQ(HashOf(Run({"--frames", "2", "--scene", copy.string()})), original);
    EXPECT_NE(HashOf(Run({"--frames", "2", "--scene", moved.string()})), original);
    EXPECT_NE(HashOf(Run({"--frames", "2", "--scene", renamed.string()})), original);
}

TEST_F(HeadlessRun, DumpListsEveryObjectWithItsWorldPose) {
    fs::path dump = files.Path() / "end.json";
    ProgramResult run = Run({"--frames", "10", "--scene", StillScene().string(), "--dump", dump.string()});
    ASSERT_TRUE(run.Exited(0)) << run.Describe();
    // With exceptions turned off, broken JSON comes back as a discarded value, and the next line
    // can show the file's text in the failure.
    nlohmann::json state = nlohmann::json::parse(ReadFile(dump), nullptr, false);
    ASSERT_FALSE(state.is_discarded()) << ReadFile(dump);
    EXPECT_EQ(state["hash"], HashOf(run));

    // Keyed by path so that single objects can be looked up below, whatever order the dump lists
    // them in.
    std::map<std::string, nlohmann::json> byPath;
    for (const auto& entry : state["entries"]) {
        ASSERT_TRUE(entry["path"].is_string()) << entry;
        ASSERT_TRUE(entry["active"].is_boolean()) << entry;
        ASSERT_EQ(entry["position"].size(), 3u) << entry;
        ASSERT_EQ(entry["rotation"].size(), 4u) << entry;
        byPath[entry["path"]] = entry;
    }
    const std::vector<std::string> expected = {"Tuning",
                                               "Entities",
                                               "Root",
                                               "Root/Main Camera",
                                               "Root/Sun",
                                               "Root/Street",
                                               "Root/Street/Pavement Left",
                                               "Root/Street/Pavement Right",
                                               "Root/Street/Home"};
    // The count catches an object that should not be there; the loop after it names one that is
    // missing.
    EXPECT_EQ(byPath.size(), expected.size());
    for (const std::string& path : expected) EXPECT_TRUE(byPath.count(path)) << path;
    // World poses: Home sits 55 m down a street that starts 20 m out, turned to face back.
    EXPECT_EQ(byPath["Root/Street/Home"]["position"], nlohmann::json::parse("[0.0, 0.0, 75.0]"));
    // Read as x, y, z, w this is a half turn about the upright axis: the sine of 90 degrees is 1
    // and its cosine 0.
    EXPECT_EQ(byPath["Root/Street/Home"]["rotation"], nlohmann::json::parse("[0.0, 1.0, 0.0, 0.0]"));
    EXPECT_EQ(byPath["Root/Main Camera"]["position"], nlohmann::json::parse("[0.0, 3.5, -7.0]"));
}

TEST_F(HeadlessRun, BadScenesAndOutputsFailNamingTheFile) {
    struct Case {
        std::string label;
        std::string sceneText; // empty: no file at all
        std::string mention;   // besides the file name
    };
    // The binary text gives its length of 10 because it ends in zero bytes; built from the bare
    // literal, the string would stop at the first of them.
    const Case cases[] = {
        {"missing.json", "", ""},
        {"truncated.json", "{\"objects\": [ {\"name\": \"A\",", "truncated.json:1:"}, // file:line:column
        {"list.json", "[1, 2]", "objects"},
        {"unknown-key.json", "{\"objects\": [ {\"name\": \"A\", \"colour\": 3} ]}", "colour"},
        {"unknown-type.json", "{\"objects\": [ {\"components\": [ {\"type\": \"NoSuchComponent\"} ]} ]}",
         "NoSuchComponent"},
        {"binary.json", std::string("\x89PNG\r\n\x1a\n\0\0", 10), ""},
    };
    for (const Case& c : cases) {
        fs::path scene = files.Path() / c.label;
        // The first case writes nothing, so its scene path leads to no file.
        if (!c.sceneText.empty()) WriteFile(scene, c.sceneText);
        ProgramResult run = Run({"--frames", "1", "--scene", scene.string()});
        EXPECT_TRUE(run.Exited(1)) << c.label << "\n" << run.Describe();
        EXPECT_NE(run.err.find(scene.string()), std::string::npos) << c.label << "\n" << run.err;
        // An empty mention is found in any text, so for those cases only the file name above is
        // really checked.
        EXPECT_NE(run.err.find(c.mention), std::string::npos) << c.label << "\n" << run.err;
        EXPECT_EQ(run.out, "") << c.label;
    }

    // The scene is good and only the dump cannot be written, as its directory does not exist. That
    // must still fail the run and name the path.
    fs::path unwritable = files.Path() / "no-such-dir" / "end.json";
    ProgramResult run = Run({"--frames", "1", "--dump", unwritable.string()});
    EXPECT_TRUE(run.Exited(1)) << run.Describe();
    EXPECT_NE(run.err.find(unwritable.string()), std::string::npos) << run.err;
}

TEST_F(HeadlessRun, DefaultSceneIsFoundFromAnyWorkingDirectory) {
    // Started directly rather than through Run, because the working directory has to change. The
    // same closing line as a run given the root scene by its full path shows that the default is
    // that scene.
    ProgramStart start;
    start.args = {"--headless", "--frames", "2", "--data-dir", data.Path().string()};
    start.workingDir = files.Path();
    ProgramResult elsewhere = RunProgram(start);
    ASSERT_TRUE(elsewhere.Exited(0)) << elsewhere.Describe();
    EXPECT_EQ(elsewhere.out, Run({"--frames", "2", "--scene", RootScene().string()}).out);
}

TEST_F(HeadlessRun, ContentFlagChoosesTheTreeThatScenesAreReadFrom) {
    fs::path tree = files.Path() / "tree";
    // The edited scene takes the root scene's place in the new tree. The renamed object makes its
    // hash differ from that of the usual tree, so the last comparison can tell which tree was
    // read.
    fs::path scene = EditedStillScene("\"Home\"", "\"Pub\"", tree / "content/scenes/root.json");
    // The root scene reads its tuning template and the offline settings from its own content tree.
    for (const char* file : {"content/settings/offline_settings.csv", "content/templates/tuning.json"}) {
        fs::create_directories((tree / file).parent_path());
        fs::copy_file(SourceDir() / file, tree / file);
    }
    ProgramResult viaRoot = Run({"--frames", "2", "--content", tree.string()});
    ASSERT_TRUE(viaRoot.Exited(0)) << viaRoot.Describe();
    // The same file reached by two ways, by the tree and by its own path, must end in the same
    // state.
    EXPECT_EQ(viaRoot.out, Run({"--frames", "2", "--scene", scene.string()}).out);
    EXPECT_NE(HashOf(viaRoot), HashOf(Run({"--frames", "2"})));

    // A tree that does not exist must end the run with an error that names it, not fall back on
    // the usual content.
    fs::path nowhere = files.Path() / "nowhere";
    ProgramResult missing = Run({"--frames", "2", "--content", nowhere.string()});
    EXPECT_TRUE(missing.Exited(1)) << missing.Describe();
    EXPECT_NE(missing.err.find(nowhere.string()), std::string::npos) << missing.err;
}

// Neither a frame nor a time limit is given, so only the signal ends the run.
TEST_F(HeadlessRun, SignalsEndAnUnlimitedRunCleanly) {
    for (int sig : {SIGTERM, SIGINT}) {
        ProgramStart start;
        start.args = {"--headless", "--data-dir", data.Path().string()};
        RunningProgram program(start);
        // The signal waits for the log to say that the loop is running: one that arrived before
        // the program had its handlers in would kill it by the system's default.
        ASSERT_TRUE(program.WaitForStderr("Running", 20s)) << program.Wait(1s).Describe();
        program.Signal(sig);
        ProgramResult run = program.Wait(20s);
        EXPECT_TRUE(run.Exited(0)) << strsignal(sig) << "\n" << run.Describe();
        // An interrupted run still prints its closing line, with whatever number of frames it had
        // reached.
        EXPECT_TRUE(std::regex_match(run.out, CLOSING_LINE)) << run.out;
        EXPECT_NE(run.err.find("Quit requested"), std::string::npos) << run.err;
    }
}

} // namespace
} // namespace lurch::testing
