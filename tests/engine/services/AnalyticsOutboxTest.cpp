// The outbox file: the line an event becomes, whole lines from two writers at once, and the
// reading end that finds what is still to be sent past torn lines, garbage and a bad offset.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <limits>
#include <set>
#include <sstream>
#include <thread>

#include <nlohmann/json.hpp>

#include "engine/services/AnalyticsBacklog.h"
#include "engine/services/AnalyticsEventLine.h"
#include "engine/services/AnalyticsOutbox.h"
#include "tests/support/TempDir.h"

using namespace lurch::engine::services;

namespace {

std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void AppendRaw(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::app) << bytes;
}

std::string Event(const std::string& name, int n) {
    return AnalyticsEventLine::Write(name, {{"n", std::int32_t(n)}}, 1.5);
}

class Outbox : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(outbox.Open(error)) << error;
    }
    void Append(const std::string& line) {
        std::string error;
        ASSERT_TRUE(outbox.Append(line, error)) << error;
    }

    lurch::testing::TempDir dir;
    std::filesystem::path folder = dir.Path() / AnalyticsOutbox::DIRECTORY;
    AnalyticsOutbox outbox{folder};
    AnalyticsBacklog backlog{folder};
};

TEST(AnalyticsEventLine, KeepsTheKeysInTheirOrderWithTheirTypes) {
    const std::string line = AnalyticsEventLine::Write(
        "match_finish",
        {{"result", std::int32_t(2)},
         {"time", 61.7f},
         {"skin", std::string("cap \"red\" \xC3\xA9")},
         {"ad_ready_to_show", false},
         {"bad", std::numeric_limits<float>::quiet_NaN()},
         {"result", std::int32_t(3)}},
        12.3456);
    EXPECT_EQ(line.find('\n'), std::string::npos);
    ASSERT_TRUE(AnalyticsEventLine::IsEvent(line)) << line;
    const auto document = nlohmann::ordered_json::parse(line);
    EXPECT_EQ(document["event"], "match_finish");
    EXPECT_DOUBLE_EQ(document["t"].get<double>(), 12.346);
    std::vector<std::string> keys;
    for (const auto& [key, value] : document["params"].items()) keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"result", "time", "skin", "ad_ready_to_show", "bad"}))
        << "a repeated key keeps its first place";
    const auto& params = document["params"];
    EXPECT_EQ(params["result"], 3) << "and takes the later value";
    EXPECT_TRUE(params["result"].is_number_integer());
    EXPECT_EQ(params["time"].get<float>(), 61.7f);
    EXPECT_NE(line.find("\"time\":61.7,"), std::string::npos) << "floats in their shortest form: " << line;
    EXPECT_EQ(params["skin"], "cap \"red\" \xC3\xA9");
    EXPECT_EQ(params["ad_ready_to_show"], false);
    EXPECT_TRUE(params["bad"].is_null());
}

TEST_F(Outbox, ATornLineIsClosedOffAndSteppedOver) {
    Append(Event("first", 1));
    // What a kill in the middle of a write leaves.
    AppendRaw(outbox.EventsFile(), "{\"event\":\"sec");
    Append(Event("third", 3));
    AppendRaw(outbox.EventsFile(), "{\"event\":\"fou"); // still open: left for later

    AnalyticsBacklog::Batch batch = backlog.Read(0, 100, 1 << 20);
    EXPECT_EQ(batch.events, (std::vector<std::string>{Event("first", 1), Event("third", 3)}));
    EXPECT_EQ(batch.skipped, 1u);
    const std::string text = ReadAll(outbox.EventsFile());
    EXPECT_EQ(batch.end, text.size() - std::string("{\"event\":\"fou").size());

    // The next event closes the fragment off and is read whole.
    Append(Event("fifth", 5));
    batch = backlog.Read(batch.end, 100, 1 << 20);
    EXPECT_EQ(batch.events, std::vector<std::string>{Event("fifth", 5)});
    EXPECT_EQ(batch.skipped, 1u);
    EXPECT_EQ(batch.end, ReadAll(outbox.EventsFile()).size());
}

TEST_F(Outbox, AnEventGluedBehindAFragmentIsStillFound) {
    // Another program's crash can tear a line just before this one writes.
    AppendRaw(outbox.EventsFile(), "{\"event\":\"to" + Event("whole", 1) + "\n\n");
    AnalyticsBacklog::Batch batch = backlog.Read(0, 100, 1 << 20);
    EXPECT_EQ(batch.events, std::vector<std::string>{Event("whole", 1)});
    EXPECT_EQ(batch.skipped, 0u) << "an empty line is no loss";
}

TEST_F(Outbox, TwoWritersAtOnceNeverMixTheirLines) {
    AnalyticsOutbox other(folder);
    std::string error;
    ASSERT_TRUE(other.Open(error)) << error;
    constexpr int EACH = 2000;
    auto write = [](AnalyticsOutbox& to, const std::string& who) {
        std::string problem;
        for (int i = 0; i < EACH; ++i)
            EXPECT_TRUE(to.Append(
                AnalyticsEventLine::Write(who, {{"n", std::int32_t(i)}, {"pad", std::string(std::size_t(i % 300), 'x')}}, 0),
                problem))
                << problem;
    };
    std::thread a([&] { write(outbox, "a"); });
    std::thread b([&] { write(other, "b"); });
    a.join();
    b.join();

    std::istringstream lines(ReadAll(outbox.EventsFile()));
    std::set<std::pair<std::string, int>> seen;
    int count = 0;
    for (std::string line; std::getline(lines, line);) {
        // A writer that looks at the end while the other one writes may see half its line
        // and close it off with a break of its own: an empty line, no loss.
        if (line.empty()) continue;
        ++count;
        ASSERT_TRUE(AnalyticsEventLine::IsEvent(line)) << "line " << count << ": " << line.substr(0, 80);
        const auto document = nlohmann::json::parse(line);
        seen.emplace(document["event"], document["params"]["n"]);
    }
    EXPECT_EQ(count, 2 * EACH);
    EXPECT_EQ(seen.size(), std::size_t(2 * EACH));
}

TEST_F(Outbox, BatchesStopAtTheirLimitsAndResumeWhereTheyEnded) {
    for (int i = 0; i < 5; ++i) Append(Event("e", i));
    AnalyticsBacklog::Batch first = backlog.Read(0, 2, 1 << 20);
    ASSERT_EQ(first.events.size(), 2u);
    AnalyticsBacklog::Batch rest = backlog.Read(first.end, 100, 1 << 20);
    EXPECT_EQ(rest.events, (std::vector<std::string>{Event("e", 2), Event("e", 3), Event("e", 4)}));

    // By bytes: at least one event, then as many as fit.
    const std::size_t one = Event("e", 0).size() + 1;
    EXPECT_EQ(backlog.Read(0, 100, 1).events.size(), 1u);
    EXPECT_EQ(backlog.Read(0, 100, 2 * one).events.size(), 2u);
    EXPECT_EQ(backlog.Read(0, 100, 2 * one + 1).events.size(), 2u);

    // Garbage and an overlong line are stepped over; nothing is left after them.
    AppendRaw(outbox.EventsFile(), "not json\n[1,2]\n" + std::string(AnalyticsBacklog::MAX_LINE_BYTES + 10, '{') + "\n");
    AnalyticsBacklog::Batch tail = backlog.Read(rest.end, 100, 1 << 20);
    EXPECT_TRUE(tail.events.empty());
    EXPECT_EQ(tail.skipped, 3u);
    EXPECT_EQ(tail.end, ReadAll(outbox.EventsFile()).size());
}

TEST_F(Outbox, TheOffsetIsReplacedWholeAndABadOneSendsEverythingAgain) {
    Append(Event("e", 0));
    std::string note, error;
    EXPECT_EQ(backlog.ReadOffset(note), 0u) << "no offset file yet";
    EXPECT_TRUE(note.empty());
    ASSERT_TRUE(backlog.WriteOffset(1234, error)) << error;
    EXPECT_EQ(backlog.ReadOffset(note), 1234u);
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        EXPECT_NE(entry.path().extension(), ".tmp") << "no temporary file is left: " << entry.path();

    // Beyond the end of the file (it was replaced): from its start.
    AnalyticsBacklog::Batch batch = backlog.Read(1234, 100, 1 << 20);
    EXPECT_TRUE(batch.restarted);
    EXPECT_EQ(batch.events.size(), 1u);

    std::ofstream(folder / AnalyticsBacklog::OFFSET_FILE, std::ios::trunc) << "12x";
    EXPECT_EQ(backlog.ReadOffset(note), 0u);
    EXPECT_NE(note.find(AnalyticsBacklog::OFFSET_FILE), std::string::npos) << note;
}

} // namespace
