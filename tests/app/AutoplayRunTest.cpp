// `lurchway --headless --autoplay` on the runner sandbox: the scripted thumb walks the runner
// off, runs him, and gets him far down the street; the same seed plays the same race.
#include <gtest/gtest.h>

#include <regex>

#include <nlohmann/json.hpp>

#include "tests/app/ProgramRun.h"

namespace lurch::testing {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

class AutoplayRun : public ::testing::Test {
protected:
    // Both runs get identical arguments except for the dump path, so a difference between them
    // cannot come from the seed or the scene. The five minutes bound the whole program run.
    ProgramResult Play(const fs::path& dump) {
        ProgramStart start;
        start.args = {"--headless", "--data-dir", data.Path().string(), "--scene",
                      (SourceDir() / "content/scenes/runner_sandbox.json").string(), "--autoplay", "--seconds", "60",
                      "--seed", "1", "--dump", dump.string()};
        return RunProgram(start, 5min);
    }
    // The runner model's world position in a dump.
    static std::optional<nlohmann::json> RunnerPosition(const fs::path& dump) {
        // The last argument turns parse exceptions off: a broken dump comes back as a discarded
        // value, and the test then fails at its own assertion.
        nlohmann::json state = nlohmann::json::parse(ReadFile(dump), nullptr, false);
        if (state.is_discarded()) return std::nullopt;
        for (const auto& entry : state["entries"])
            if (entry["path"] == "Runner/Model") return entry["position"];
        return std::nullopt;
    }

    // Shared by both runs of a test, so the second one starts with whatever the first left there.
    TempDir data;
    TempDir files;
};

TEST_F(AutoplayRun, WalksThenRunsFarDownTheStreetAndRepeatsWithTheSameSeed) {
    const fs::path firstDump = files.Path() / "first.json", secondDump = files.Path() / "second.json";
    ProgramResult first = Play(firstDump);
    // An assertion, not an expectation: the log and the dump of a failed run are not worth
    // checking further.
    ASSERT_TRUE(first.Exited(0)) << first.Describe();

    EXPECT_NE(first.err.find("Autoplay: the street"), std::string::npos) << first.err;
    std::smatch walk, run;
    // The \w+ accepts any state before the walk, so only the state entered matters.
    ASSERT_TRUE(std::regex_search(first.err, walk, std::regex("movement \\w+ -> Walk"))) << first.err;
    ASSERT_TRUE(std::regex_search(first.err, run, std::regex("movement \\w+ -> Run"))) << first.err;
    // Both positions are offsets of the first match in the same log, so the smaller one was
    // written earlier.
    EXPECT_LT(walk.position(0), run.position(0)) << "a drag walks him off before the long drag runs";

    std::optional<nlohmann::json> at = RunnerPosition(firstDump);
    ASSERT_TRUE(at.has_value()) << "no Runner/Model in the dump";
    // Index 2 is the distance along the street, 0 the offset across it and 1 the height.
    EXPECT_GT((*at)[2].get<double>(), 100.0) << "far down the street from its start at 3 m: " << *at;
    EXPECT_LT(std::abs((*at)[0].get<double>()), 7.0) << "between the facades: " << *at;
    EXPECT_GT((*at)[1].get<double>(), -0.1) << "on the street, not under it: " << *at;
    EXPECT_LT((*at)[2].get<double>(), 180.0) << "not through the far wall: " << *at;
    EXPECT_NE(first.err.find(": swerves "), std::string::npos) << "the run clock makes him veer: " << first.err;

    ProgramResult second = Play(secondDump);
    ASSERT_TRUE(second.Exited(0)) << second.Describe();
    // Compares standard output only; the logs and the two dumps may differ without failing the
    // test.
    EXPECT_EQ(first.out, second.out) << "the closing line with its hash";
}

} // namespace
} // namespace lurch::testing
