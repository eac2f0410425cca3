// Whole races in the real program, headless, played by --autoplay from a fresh data directory:
// the save and the analytics outbox agree with each other, an unknown level is refused, and a
// kill at any moment of a race never leaves a save that holds less than before.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <csignal>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/storage/KeyValueStore.h"
#include "tests/app/ProgramRun.h"

namespace lurch::testing {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

std::vector<json> Events(const fs::path& data) {
    std::vector<json> events;
    std::istringstream lines(ReadFile(data / "analytics" / "events.jsonl"));
    for (std::string line; std::getline(lines, line);) {
        json event = json::parse(line, nullptr, false);
        EXPECT_FALSE(event.is_discarded()) << line;
        if (!event.is_discarded()) events.push_back(event);
    }
    return events;
}

std::vector<std::string> RaceArgs(const fs::path& data, const std::string& seconds) {
    return {"--headless", "--level", "1", "--autoplay", "--seconds", seconds, "--data-dir", data.string()};
}

// The rewards of the result table, by place, as the root scene gives them.
std::vector<int> Rewards() {
    json screens = json::parse(ReadFile(SourceDir() / "content/templates/ui/race_screens.json"));
    for (const json& component : screens["objects"][0]["children"])
        for (const json& c : component.value("components", json::array()))
            if (c["type"] == "ResultTableView") return c["fields"]["rewards"].get<std::vector<int>>();
    return {};
}

// Level 1, start to finish: the bottles view's next button starts level 2, so the race has been
// through the result table and the bottles; the save pays what the finish line reported.
TEST(RaceRun, LevelOneIsRacedToTheBottlesAndTheSaveAgreesWithTheReportedPlace) {
    TempDir data;
    ProgramStart start;
    start.args = RaceArgs(data.Path(), "240");
    ProgramResult run = RunProgram(start, std::chrono::minutes(5));
    ASSERT_TRUE(run.Exited(0)) << run.Describe();
    EXPECT_EQ(run.err.find("[error]"), std::string::npos) << run.err;

    // The starts and finishes; a knock-out on the way adds a respawn event between them.
    std::vector<json> events = Events(data.Path());
    std::erase_if(events, [](const json& e) { return e["event"] != "match_start" && e["event"] != "match_finish"; });
    ASSERT_GE(events.size(), 3u) << run.err;
    EXPECT_EQ(events[0]["event"], "match_start");
    EXPECT_EQ(events[0]["params"]["level_id"], 1);
    ASSERT_EQ(events[1]["event"], "match_finish");
    EXPECT_EQ(events[1]["params"]["level_id"], 1);
    EXPECT_EQ(events[2]["event"], "match_start");
    EXPECT_EQ(events[2]["params"]["level_id"], 2) << "the bottles view's next button";
    const double raceTime = events[1]["params"]["time"];
    EXPECT_GT(raceTime, 40);
    EXPECT_LT(raceTime, 120);

    // The run goes on racing the next levels until its time is up: every finish pays.
    const std::vector<int> rewards = Rewards();
    const int bottles[] = {3, 2, 1};
    std::int64_t coins = 0;
    std::map<int, int> records;
    for (const json& event : events) {
        if (event["event"] != "match_finish") continue;
        const int place = event["params"]["result"];
        ASSERT_GE(place, 1);
        ASSERT_GE(rewards.size(), size_t(place));
        coins += rewards[size_t(place - 1)];
        int& record = records[event["params"]["level_id"].get<int>()];
        record = std::max(record, place <= 3 ? bottles[place - 1] : 0);
    }
    engine::storage::OpenResult save = engine::storage::KeyValueStore::Open(data.Path());
    ASSERT_TRUE(save.store);
    EXPECT_EQ(save.store->GetInt("coins", -1), coins);
    for (const auto& [level, record] : records)
        EXPECT_EQ(save.store->GetInt("level_record_" + std::to_string(level), 0), record) << "level " << level; // 0 is never written
}

TEST(RaceRun, AnUnknownLevelIsRefusedOnceTheLevelListIsKnown) {
    TempDir data;
    ProgramResult run = RunProgram({"--headless", "--level", "999", "--seconds", "30", "--data-dir", data.Path().string()});
    EXPECT_TRUE(run.Exited(2)) << run.Describe();
    EXPECT_NE(run.err.find("--level 999"), std::string::npos) << run.err;
    for (const char* bad : {"0", "-3", "x", "99999999999"}) {
        ProgramResult flag = RunProgram({"--headless", "--level", bad, "--frames", "1", "--data-dir", data.Path().string()});
        EXPECT_TRUE(flag.Exited(2)) << bad << "\n" << flag.Describe();
    }
}

// A race killed with SIGKILL at moments spread over it (start, countdown, running, finish,
// result table): every save left behind opens, and its coins and record never fall.
TEST(RaceRun, AKillAtAnyMomentOfARaceNeverLosesProgress) {
    TempDir data;
    std::int64_t coins = 0, record = 0;
    for (int at : {1, 6, 20, 40, 70, 78, 82, 88}) {
        SCOPED_TRACE("killed after " + std::to_string(at) + " s of frames");
        ProgramStart start;
        start.args = RaceArgs(data.Path(), "240");
        RunningProgram program(start);
        // Headless frames run far faster than real time: the log names the moment reached.
        (void)program.WaitForStderr("Running", std::chrono::seconds(30));
        std::this_thread::sleep_for(std::chrono::milliseconds(at * 15));
        program.Signal(SIGKILL);
        ProgramResult killed = program.Wait(std::chrono::seconds(30));
        EXPECT_EQ(killed.signal, SIGKILL) << killed.Describe();

        engine::storage::OpenResult save = engine::storage::KeyValueStore::Open(data.Path());
        ASSERT_TRUE(save.store) << "the save opens";
        EXPECT_TRUE(save.store->CanSave());
        EXPECT_GE(save.store->GetInt("coins", 0), coins);
        EXPECT_GE(save.store->GetInt("level_record_1", 0), record);
        coins = save.store->GetInt("coins", 0);
        record = save.store->GetInt("level_record_1", 0);
    }
    for (const auto& entry : fs::directory_iterator(data.Path()))
        EXPECT_EQ(entry.path().filename().string().find("corrupt"), std::string::npos) << "nothing moved aside";
}

} // namespace
} // namespace lurch::testing
