// The busiest levels of each street raced headless by --autoplay: the level's hazards are
// spawned and said in the log, nothing that stands on the street ends up under it, and the
// same seed plays the same race.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <regex>
#include <string>
#include <vector>

#include "tests/app/ProgramRun.h"

namespace lurch::testing {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

ProgramResult Race(int level, const fs::path& data, const std::string& seconds, const fs::path& dump = {}) {
    ProgramStart start;
    start.args = {"--headless", "--level", std::to_string(level), "--autoplay", "--seed", "1",
                  "--seconds", seconds, "--data-dir", data.string()};
    if (!dump.empty()) start.args.insert(start.args.end(), {"--dump", dump.string()});
    return RunProgram(start, std::chrono::minutes(4));
}

// Objects that are meant to be out of sight below the street: the cars parked between drives,
// the hand anchors the finish pulls a limp body by, and the canvases (in screen pixels).
bool ParkedBelow(const std::string& path) {
    const std::string root = path.substr(0, path.find('/'));
    for (const char* canvas : {"Traffic", "Race Screens", "Skins Menu", "Settings Menu", "Main Menu", "HUD", "Loading Screen"})
        if (root == canvas) return true;
    return path.find("Hand Anchor") != std::string::npos;
}

class BusyLevel : public ::testing::TestWithParam<int> {};

TEST_P(BusyLevel, SpawnsItsHazardsAndKeepsEverythingOnTheStreet) {
    const int level = GetParam();
    TempDir data;
    const fs::path dump = data.Path() / "end.json";
    ProgramResult run = Race(level, data.Path(), "100", dump);
    ASSERT_TRUE(run.Exited(0)) << run.Describe();
    EXPECT_EQ(run.err.find("[error]"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("Obstacles for level " + std::to_string(level) + ": barriers"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("Policeman for level " + std::to_string(level)), std::string::npos) << run.err;

    const json end = json::parse(ReadFile(dump));
    int runners = 0;
    for (const json& entry : end["entries"]) {
        const std::string path = entry["path"];
        runners += std::regex_match(path, std::regex("Runner|Bot [0-9]+"));
        if (!entry["activeInHierarchy"].get<bool>() || ParkedBelow(path)) continue;
        EXPECT_GT(entry["position"][1].get<double>(), -1.0) << path << " fell through the street";
    }
    EXPECT_EQ(runners, 6) << "the runner and five rivals";
}

INSTANTIATE_TEST_SUITE_P(EachStreet, BusyLevel, ::testing::Values(10, 20, 30));

TEST(BusyLevelRun, TheSameSeedPlaysTheSameRace) {
    TempDir first, second;
    ProgramResult a = Race(30, first.Path(), "45"), b = Race(30, second.Path(), "45");
    ASSERT_TRUE(a.Exited(0)) << a.Describe();
    ASSERT_TRUE(b.Exited(0)) << b.Describe();
    EXPECT_EQ(a.out, b.out);
    EXPECT_NE(a.out.find("hash="), std::string::npos) << a.out;
}

} // namespace
} // namespace lurch::testing
