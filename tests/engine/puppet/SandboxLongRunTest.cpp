// The body sandbox for ten minutes as the real program runs it headless: he walks up the street
// into its far wall and stays on the street, so the log has no error and no warning.
#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "tests/app/ProgramRun.h"

namespace lurch::testing {
namespace {

using namespace std::chrono_literals;

TEST(SandboxLongRunTest, TenMinutesLogNoErrorOrWarning) {
    TempDir data;
    const std::string scene = (SourceDir() / "content/scenes/body_sandbox.json").string();
    ProgramStart start;
    start.args = {"--headless", "--data-dir", data.Path().string(), "--scene", scene, "--seconds", "600", "--seed", "1"};
    ProgramResult run = RunProgram(start, 300s);
    ASSERT_TRUE(run.Exited(0)) << run.Describe();
    const std::regex bad("error|warn", std::regex::icase);
    std::vector<std::string> found;
    std::istringstream lines(run.out + run.err);
    for (std::string line; std::getline(lines, line);)
        if (std::regex_search(line, bad)) found.push_back(line);
    EXPECT_TRUE(found.empty()) << found.size() << " lines: " << ::testing::PrintToString(found);
}

} // namespace
} // namespace lurch::testing
