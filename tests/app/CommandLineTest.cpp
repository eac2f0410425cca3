/*
 * Runs the program as a child process and checks its command line from outside: the help text, the
 * refusal of bad flags and the quality names. Each case reads the exit code and the two output
 * streams, so nothing here depends on the parser's insides. A refused command line exits with 2,
 * explains itself on stderr and leaves stdout empty.
 */
#include <gtest/gtest.h>

#include <regex>

#include "tests/app/ProgramRun.h"

namespace lurch::testing {
namespace {

TEST(CommandLine, HelpListsEveryFlagWithADescription) {
    ProgramResult run = RunProgram({"--help"});
    ASSERT_TRUE(run.Exited(0)) << run.Describe();
    // Keep this list in step with the program's flags: a flag that is not named here goes
    // unchecked.
    for (const char* flag : {"--headless", "--frames", "--seconds", "--fixed-dt", "--seed", "--data-dir", "--scene",
                             "--content", "--dump", "--width", "--height", "--fullscreen", "--no-vsync", "--font",
                             "--autoplay", "--quality", "--help"}) {
        // The flag, maybe a value name, then words of description on the same line.
        std::regex line(std::string("\\n\\s*(-\\w,)?\\s*") + flag + "( [A-Z]+)?( \\[[^\\]]*\\])?\\s{2,}\\w+ \\w+");
        EXPECT_TRUE(std::regex_search(run.out, line)) << flag << " missing or undescribed in:\n" << run.out;
    }
}

// One refused command line and the words its error must contain.
struct BadFlags {
    std::vector<std::string> args;
    std::string named; // the error message must mention this
};

TEST(CommandLine, BadFlagsExitWithAnErrorNamingTheFlag) {
    const BadFlags cases[] = {
        {{"--headless", "--frames", "-5"}, "--frames"}, // would wrap to 2^64 - 5 frames
        {{"--headless", "--frames", "ten"}, "--frames"},
        {{"--headless", "--seed", "0x10"}, "--seed"},
        {{"--headless", "--fixed-dt", "0"}, "--fixed-dt"},
        {{"--headless", "--fixed-dt", "nan"}, "--fixed-dt"},
        {{"--headless", "--fixed-dt", "-0.5"}, "--fixed-dt"},
        {{"--headless", "--seconds", "inf"}, "--seconds"},
        {{"--fixed-dt", "0.02"}, "--headless"}, // only the headless loop has a fixed frame time
        {{"--headless", "--width", "800"}, "--width"},
        {{"--width", "0"}, "--width"},
        {{"--no-such-flag"}, "--no-such-flag"},
        {{"--headless", "stray"}, "stray"},
        {{"--headless", "--quality", "ultra"}, "'ultra'"},
        {{"--headless", "--quality", "High"}, "'High'"}, // names are exact
        {{"--headless", "--quality", ""}, "--quality"},
        {{"--screenshot-filter", "greyscale"}, "add --screenshot"}, // it filters nothing without one
        {{"--screenshot", "a.png", "--screenshot-filter", "sepia"}, "--screenshot-filter"},
    };
    // The arguments are joined only for the failure message. The exit code 2 sets a bad command
    // line apart from a run that fails later, such as on a bad scene, which exits with 1.
    for (const BadFlags& c : cases) {
        std::string joined;
        for (auto& a : c.args) joined += a + " ";
        ProgramResult run = RunProgram(c.args);
        EXPECT_TRUE(run.Exited(2)) << joined << "\n" << run.Describe();
        EXPECT_NE(run.err.find(c.named), std::string::npos) << joined << "\n" << run.Describe();
        EXPECT_EQ(run.out, "") << joined;
    }
}

TEST(CommandLine, QualityTakesEveryPresetName) {
    for (const char* name : {"low", "medium", "high"}) {
        TempDir data;
        // Two frames are enough to show that the name is accepted; the save goes to a directory of
        // its own for each name.
        ProgramResult run = RunProgram({"--headless", "--quality", name, "--frames", "2", "--data-dir", data.Path().string()});
        EXPECT_TRUE(run.Exited(0)) << name << "\n" << run.Describe();
    }
}

} // namespace
} // namespace lurch::testing
