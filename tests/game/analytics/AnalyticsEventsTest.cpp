// The three events the game reports: their names, their keys in order with their types, which
// of them send the buffer at once, and the debug lines of a match start; then what one of them
// looks like in the outbox of the program's client.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <variant>

#include "engine/core/Log.h"
#include "engine/services/AnalyticsClient.h"
#include "game/analytics/AnalyticsEvents.h"
#include "tests/support/TempDir.h"

namespace lurch::game::analytics::testing {
namespace {

using engine::services::AnalyticsParams;
using engine::services::AnalyticsValue;

// Keeps reports and sends in one list, so their order relative to each other can be checked. The
// tests hand it to nobody: while it exists, the static AnalyticsEvents functions reach it as the
// current client.
class RecordingAnalytics final : public engine::services::Analytics {
public:
    struct Call {
        std::string what; // an event name, or "send"
        AnalyticsParams params;
    };
    // The name is copied into a string because a view does not keep its characters alive after the
    // call.
    void ReportEvent(std::string_view name, const AnalyticsParams& params) override { calls.push_back({std::string(name), params}); }
    void SendBuffer() override { calls.push_back({"send", {}}); }
    std::vector<Call> calls;
};

// Pulls out the keys in the order they were reported, so comparing the result checks order as well
// as presence.
std::vector<std::string> Keys(const AnalyticsParams& params) {
    std::vector<std::string> keys;
    for (const auto& p : params) keys.push_back(p.key);
    return keys;
}

TEST(AnalyticsEventsTest, EachEventHasItsKeysInOrderAndSendsWhenItShould) {
    RecordingAnalytics client;
    AnalyticsEvents::MatchStart("cap", 7, 2);
    AnalyticsEvents::WatchAdsToRespawn();
    AnalyticsEvents::WatchAdsToRespawn();
    AnalyticsEvents::MatchFinish(3, 75.5f, 7, 2);

    const auto& c = client.calls;
    // The indexing below needs all six calls: a match start and a match finish each bring a send,
    // while the two ad reports add one entry each.
    ASSERT_EQ(c.size(), 6u);
    std::vector<std::string> order;
    for (const auto& call : c) order.push_back(call.what);
    EXPECT_EQ(order, (std::vector<std::string>{"match_start", "send", "watch_ads_to_respawn", "watch_ads_to_respawn",
                                               "match_finish", "send"}));

    EXPECT_EQ(Keys(c[0].params), (std::vector<std::string>{"skin", "level_id", "location_id"}));
    EXPECT_EQ(c[0].params[0].value, AnalyticsValue(std::string("cap")));
    // Spelling out std::int32_t states the type that is expected and not just the number; the
    // finish time is likewise a float.
    EXPECT_EQ(c[0].params[1].value, AnalyticsValue(std::int32_t(7)));
    EXPECT_EQ(c[0].params[2].value, AnalyticsValue(std::int32_t(2)));

    // Both ad reports are checked, so the second one must carry the same parameter as the first.
    for (int i : {2, 3}) {
        EXPECT_EQ(Keys(c[i].params), std::vector<std::string>{"ad_ready_to_show"});
        EXPECT_EQ(c[i].params[0].value, AnalyticsValue(false));
    }

    EXPECT_EQ(Keys(c[4].params), (std::vector<std::string>{"result", "time", "level_id", "location_id"}));
    EXPECT_EQ(c[4].params[0].value, AnalyticsValue(std::int32_t(3)));
    EXPECT_EQ(c[4].params[1].value, AnalyticsValue(75.5f));
    EXPECT_EQ(c[4].params[2].value, AnalyticsValue(std::int32_t(7)));
    EXPECT_EQ(c[4].params[3].value, AnalyticsValue(std::int32_t(2)));
}

TEST(AnalyticsEventsTest, AMatchStartIsLoggedAfterItIsReportedAndSent) {
    RecordingAnalytics client;
    engine::core::LogCapture log;
    AnalyticsEvents::MatchStart("default", 12, 3);
    EXPECT_EQ(client.calls.size(), 2u);
    // The whole list is compared, so an extra line, a missing one or a changed order fails.
    EXPECT_EQ(log.Messages(), (std::vector<std::string>{"REPORT OUTBOX: MATCH_START", "SKIN: default", "LEVEL_ID: 12",
                                                        "LOCATION_ID: 3"}));
    for (const auto& record : log.Records()) EXPECT_EQ(record.level, engine::core::LogLevel::Debug);

    // Clearing drops the match start's lines, so the empty check below speaks only for the finish
    // and the ad report.
    log.Clear();
    AnalyticsEvents::MatchFinish(1, 10, 12, 3);
    AnalyticsEvents::WatchAdsToRespawn();
    EXPECT_TRUE(log.Messages().empty());
}

TEST(AnalyticsEventsTest, WithoutAClientNothingIsReportedAndNothingBreaks) {
    // A client still alive from another test would take the events and leave this test proving
    // nothing, so it stops here in that case.
    ASSERT_EQ(engine::services::Analytics::CurrentOrNull(), nullptr);
    engine::core::LogCapture log;
    AnalyticsEvents::MatchStart("default", 1, 1);
    AnalyticsEvents::MatchFinish(0, 0, 1, 1);
    AnalyticsEvents::WatchAdsToRespawn();
    // All four lines come from the match start: the heading, skin, level and location. The other
    // two calls add none.
    EXPECT_EQ(log.Messages().size(), 4u) << "the match start lines are still written";
}

TEST(AnalyticsEventsTest, TheProgramsClientKeepsTheEventAsOneLine) {
    lurch::testing::TempDir dir;
    const auto folder = dir.Path() / engine::services::AnalyticsOutbox::DIRECTORY;
    {
        // The inner scope destroys the client before the file is opened, so the reading below does
        // not compete with a live writer.
        engine::services::AnalyticsClient client(nullptr, {"", folder, std::nullopt});
        AnalyticsEvents::MatchFinish(2, 61.25f, 4, 1);
    }
    std::ifstream in(folder / engine::services::AnalyticsOutbox::EVENTS_FILE);
    std::string line, rest;
    ASSERT_TRUE(std::getline(in, line));
    // A match finish also asks for a send, yet exactly one line must be in the file: the event
    // stays there and the send adds none of its own.
    EXPECT_FALSE(std::getline(in, rest));
    // The comparison stops after "t": since the value that follows is not fixed; only the closing
    // brace is checked behind it. 61.25 is exact in binary, so it prints without stray digits.
    const std::string head = R"({"event":"match_finish","params":{"result":2,"time":61.25,"level_id":4,"location_id":1},"t":)";
    EXPECT_EQ(line.substr(0, head.size()), head);
    EXPECT_EQ(line.back(), '}');
}

} // namespace
} // namespace lurch::game::analytics::testing
