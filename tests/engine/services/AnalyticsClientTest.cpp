// The analytics client against collectors on the loopback interface: events in the file at
// once, the batch the collector gets, the delivered count on disk, retries while the collector
// is down or refuses, no second delivery after a restart, and collectors that hang, trickle or
// talk garbage, which must hold neither the game nor its exit.
#include <gtest/gtest.h>

#include <deque>
#include <fstream>
#include <functional>
#include <mutex>
#include <set>
#include <sstream>
#include <thread>

#include <httplib.h>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/services/AnalyticsBacklog.h"
#include "engine/services/AnalyticsClient.h"
#include "tests/engine/services/RawCollector.h"
#include "tests/support/TempDir.h"

using namespace lurch::engine::services;
using lurch::engine::core::LogCapture;
using lurch::engine::core::LogLevel;
using lurch::testing::RawCollector;
using namespace std::chrono_literals;

namespace {

// Binary mode keeps line ends as they are, so the length equals the size on disk and can be
// compared with the delivered offset. A file that cannot be opened reads as empty.
std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A line end at the close of the file adds no empty entry: "a\nb\n" gives two lines.
std::vector<std::string> Lines(const std::filesystem::path& file) {
    std::istringstream text(ReadAll(file));
    std::vector<std::string> out;
    for (std::string line; std::getline(text, line);) out.push_back(line);
    return out;
}

// Bounded, so a fault fails the test instead of hanging it.
bool Eventually(const std::function<bool()>& condition, std::chrono::milliseconds limit = 10s) {
    // The condition is called again and again, so it should only look and change nothing. The
    // extra call after the loop catches one that came true during the last sleep.
    for (auto end = std::chrono::steady_clock::now() + limit; std::chrono::steady_clock::now() < end;) {
        if (condition()) return true;
        std::this_thread::sleep_for(2ms);
    }
    return condition();
}

// A collector that keeps every batch posted to /collect and answers with the next status of
// its list (the last one from then on).
class Collector {
public:
    // The list of statuses must not be empty, because the handler reads its front on every
    // request. Port 0 takes a free port; a fixed one can be in use, which leaves bound false.
    explicit Collector(std::deque<int> statuses = {200}, int port = 0) : answers(std::move(statuses)) {
        server.Post("/collect", [this](const httplib::Request& request, httplib::Response& response) {
            // The handler runs on the server's threads while the test reads the results, so both
            // sides take the mutex and the getters return copies.
            std::lock_guard lock(mutex);
            std::vector<std::string> events;
            // Parsing without exceptions yields a discarded value for bad JSON. Such a request is
            // still recorded, as an empty batch.
            const auto document = nlohmann::json::parse(request.body, nullptr, false);
            if (document.is_object() && document.contains("events"))
                for (const auto& event : document["events"]) events.push_back(event.dump());
            batches.push_back(events);
            contentTypes.push_back(request.get_header_value("Content-Type"));
            response.status = answers.front();
            // A body the client need not read.
            if (response.status == 200) response.set_content(std::string(64 * 1024, ' ') + "{\"ok\":true}", "application/json");
            // The last status stays in the list. With {503, 204} the answers are 503, 204, 204 and
            // so on.
            if (answers.size() > 1) answers.pop_front();
        });
        if (port) {
            bound = server.bind_to_port("127.0.0.1", port);
            this->port = port;
        } else {
            this->port = server.bind_to_any_port("127.0.0.1");
            bound = this->port > 0;
        }
        // The port is bound before the thread starts, so Url is right as soon as the constructor
        // returns. The wait below makes sure the server is running before a test can use or stop
        // it; it is skipped after a failed bind, when it might never end.
        thread = std::thread([this] { server.listen_after_bind(); });
        while (bound && !server.is_running()) std::this_thread::sleep_for(1ms);
    }
    // Stopping makes the listening call return, and only then can the join finish. The join also
    // keeps the members alive until the thread that uses them is done.
    ~Collector() {
        server.stop();
        thread.join();
    }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port) + "/collect"; }
    std::vector<std::vector<std::string>> Batches() {
        std::lock_guard lock(mutex);
        return batches;
    }
    std::vector<std::string> ContentTypes() {
        std::lock_guard lock(mutex);
        return contentTypes;
    }
    bool bound = false;
    int port = 0;

private:
    httplib::Server server;
    std::thread thread;
    std::mutex mutex;
    std::deque<int> answers;
    std::vector<std::vector<std::string>> batches;
    std::vector<std::string> contentTypes;
};

// The same JSON, whatever its spacing.
std::string Canonical(const std::string& line) { return nlohmann::json::parse(line).dump(); }

class AnalyticsClientTest : public ::testing::Test {
protected:
    // Retries come after 20 to 80 ms, so several of them fit easily into the 10 seconds Eventually
    // allows.
    AnalyticsClientSettings Settings(std::string url, std::chrono::milliseconds deadline = 2s) const {
        AnalyticsUploadSettings upload;
        upload.deadline = deadline;
        upload.firstRetry = 20ms;
        upload.lastRetry = 80ms;
        return {std::move(url), folder, upload};
    }
    std::filesystem::path EventsFile() const { return folder / AnalyticsOutbox::EVENTS_FILE; }
    // Reads the delivered position from disk through a new backlog object, so it shows what a
    // restarted program would find and not what the client has in memory. It is a position in
    // bytes, comparable with the file's size.
    std::uint64_t Offset() const {
        std::string note;
        return AnalyticsBacklog(folder).ReadOffset(note);
    }
    static void Report(AnalyticsClient& client, int n) { client.ReportEvent("race", {{"n", std::int32_t(n)}}); }
    // A client that does not send has no status and never counts as idle. Neither does one waiting
    // to retry, since its batch is still undelivered.
    static bool Idle(const AnalyticsClient& client) {
        auto status = client.Status();
        return status && !status->busy && !status->waitingToRetry;
    }

    lurch::testing::TempDir dir;
    // Built from dir, so dir has to be declared before it.
    std::filesystem::path folder = dir.Path() / AnalyticsOutbox::DIRECTORY;
};

TEST_F(AnalyticsClientTest, EventsAreInTheFileAtOnceAndGoAsOneBatchWhenSent) {
    Collector collector;
    AnalyticsClient client(nullptr, Settings(collector.Url()));
    ASSERT_TRUE(client.Sends());
    // Without this wait, the start-up look could pick up some of the events reported below and
    // send them as a batch of their own.
    ASSERT_TRUE(Eventually([&] { return Idle(client); })) << "the start-up look at leftovers";
    client.ReportEvent("match_start", {{"skin", std::string("default")}, {"level_id", std::int32_t(3)}});
    client.ReportEvent("watch_ads_to_respawn", {{"ad_ready_to_show", false}});
    client.ReportEvent("match_finish", {{"result", std::int32_t(1)}, {"time", 42.5f}});
    const std::vector<std::string> lines = Lines(EventsFile());
    ASSERT_EQ(lines.size(), 3u) << "written before any send";
    EXPECT_TRUE(collector.Batches().empty());

    client.SendBuffer();
    ASSERT_TRUE(Eventually([&] { return client.Status()->eventsSent == 3; }));
    ASSERT_EQ(collector.Batches().size(), 1u);
    std::vector<std::string> expected;
    for (const std::string& line : lines) expected.push_back(Canonical(line));
    EXPECT_EQ(collector.Batches()[0], expected);
    EXPECT_EQ(collector.ContentTypes()[0], "application/json");
    // The offset at the end of the file means that everything written has been delivered.
    EXPECT_EQ(Offset(), ReadAll(EventsFile()).size());

    // Nothing new: nothing is posted.
    client.SendBuffer();
    ASSERT_TRUE(Eventually([&] { return Idle(client); }));
    EXPECT_EQ(collector.Batches().size(), 1u);
    EXPECT_EQ(client.Status()->failures, 0);
}

TEST_F(AnalyticsClientTest, ARestartSendsOnlyWhatWasNotDeliveredBefore) {
    Collector collector;
    {
        // An empty URL turns sending off but still writes to the file, which leaves two events
        // behind for the next client.
        AnalyticsClient offline(nullptr, Settings(""));
        EXPECT_FALSE(offline.Sends());
        Report(offline, 1);
        Report(offline, 2);
    }
    {
        // Leftovers go when the client starts, without being asked.
        AnalyticsClient first(nullptr, Settings(collector.Url()));
        ASSERT_TRUE(Eventually([&] { return first.Status()->eventsSent == 2; }));
        // Reported without SendBuffer just before the client goes away, so this event is left for
        // the next one.
        Report(first, 3);
    }
    {
        AnalyticsClient second(nullptr, Settings(collector.Url()));
        // The count belongs to one client and starts from zero: this one sends event 3, although
        // three events have been delivered in total.
        ASSERT_TRUE(Eventually([&] { return second.Status()->eventsSent == 1; }));
        Report(second, 4);
        second.SendBuffer();
        ASSERT_TRUE(Eventually([&] { return second.Status()->eventsSent == 2; }));
    }
    AnalyticsClient third(nullptr, Settings(collector.Url()));
    ASSERT_TRUE(Eventually([&] { return Idle(third); }));

    std::vector<int> delivered;
    for (const auto& batch : collector.Batches())
        for (const std::string& event : batch) delivered.push_back(nlohmann::json::parse(event)["params"]["n"]);
    EXPECT_EQ(delivered, (std::vector<int>{1, 2, 3, 4}));
    // Events 1 and 2 went together, then 3, then 4. The third client found nothing left and posted
    // nothing.
    EXPECT_EQ(collector.Batches().size(), 3u);
}

TEST_F(AnalyticsClientTest, ADownCollectorIsTriedAgainUntilItTakesTheBatch) {
    int port;
    {
        // Opened and closed again just to learn a port on which nobody is listening now.
        Collector gone;
        port = gone.port;
    }
    AnalyticsClient client(nullptr, Settings("http://127.0.0.1:" + std::to_string(port) + "/collect"));
    Report(client, 1);
    client.SendBuffer();
    ASSERT_TRUE(Eventually([&] { return client.Status()->failures >= 3; })) << "retried";
    EXPECT_EQ(client.Status()->eventsSent, 0u);
    EXPECT_NE(client.Status()->lastProblem.find("failed: "), std::string::npos) << client.Status()->lastProblem;
    EXPECT_EQ(Offset(), 0u);

    Collector back({200}, port);
    // Something else may have taken the port in the meantime. That should stop the test here and
    // not look like a client that never delivers.
    ASSERT_TRUE(back.bound);
    ASSERT_TRUE(Eventually([&] { return client.Status()->eventsSent == 1; }));
    EXPECT_EQ(back.Batches().size(), 1u);
    EXPECT_EQ(Offset(), ReadAll(EventsFile()).size());
}

TEST_F(AnalyticsClientTest, OnlyA2xxAnswerCountsAsDelivered) {
    // Refusals, a redirect that is not followed, an error; then 204 takes it.
    Collector collector({503, 404, 302, 500, 204});
    AnalyticsClient client(nullptr, Settings(collector.Url()));
    Report(client, 1);
    LogCapture log;
    client.SendBuffer();
    ASSERT_TRUE(Eventually([&] { return client.Status()->eventsSent == 1; })) << client.Status()->lastProblem << " " << collector.Batches().size();
    // Each of the five statuses answers one post of the same event: four count as failures and the
    // 204 ends the retries.
    EXPECT_EQ(collector.Batches().size(), 5u);
    EXPECT_EQ(client.Status()->failures, 4);
    EXPECT_EQ(Offset(), ReadAll(EventsFile()).size());
    client.Poll();
    EXPECT_TRUE(log.Contains("answered HTTP 503", LogLevel::Warning));
    EXPECT_TRUE(log.Contains("1 event delivered to " + collector.Url(), LogLevel::Info));
}

// The name becomes part of the test's name, so it must be made of letters and digits. The problem
// is a piece of text expected somewhere in the client's last problem.
struct Misbehaviour {
    const char* name;
    RawCollector::Manner manner;
    const char* answer;
    const char* problem;
};

class MisbehavingCollector : public AnalyticsClientTest, public ::testing::WithParamInterface<Misbehaviour> {};

TEST_P(MisbehavingCollector, NeverCountsAsDeliveredAndNeverHoldsTheCaller) {
    RawCollector collector(GetParam().manner, GetParam().answer);
    // The 300 ms deadline also appears in the problem texts of the parameters below, so the two
    // have to change together.
    AnalyticsClient client(nullptr, Settings(collector.Url(), 300ms));
    Report(client, 1);
    client.SendBuffer();
    ASSERT_TRUE(Eventually([&] { return client.Status()->failures >= 2; })) << "retried";
    EXPECT_EQ(client.Status()->eventsSent, 0u);
    EXPECT_NE(client.Status()->lastProblem.find(GetParam().problem), std::string::npos) << client.Status()->lastProblem;
    EXPECT_EQ(Offset(), 0u);
    // Reporting goes on meanwhile.
    Report(client, 2);
    // The second event reaches the file although the first is still stuck in retries.
    EXPECT_EQ(Lines(EventsFile()).size(), 2u);
}

// The trickled answer is a valid 200 that would count as delivered if it were waited for. A
// timeout on each read would start afresh with every byte, so the deadline has to cover the whole
// exchange.
INSTANTIATE_TEST_SUITE_P(
    Collectors, MisbehavingCollector,
    ::testing::Values(Misbehaviour{"Silent", RawCollector::Manner::Silent, "", "no answer within 300 ms"},
                      Misbehaviour{"OneByteAtATime", RawCollector::Manner::Trickle,
                                   "HTTP/1.1 200 OK\r\nContent-Length: 0\r\n\r\n", "no answer within 300 ms"},
                      Misbehaviour{"Garbage", RawCollector::Manner::Garbage, "\x01\xFFgarbage\r\n\r\n", "failed: "}),
    [](const ::testing::TestParamInfo<Misbehaviour>& p) { return std::string(p.param.name); });

TEST_F(AnalyticsClientTest, ACollectorThatHangsUpOnABatchStillBeingSentFailsTheSendNotTheProgram) {
    // Far more than the sockets between them hold, so the hang-up meets the client still
    // writing: the broken pipe must come back as a failed send, not end the process.
    RawCollector collector(RawCollector::Manner::Garbage, "HTTP/1.1 413 Payload Too Large\r\n\r\n");
    AnalyticsClientSettings settings = Settings(collector.Url());
    // 16 << 20 is 16,777,216 bytes. The 200 fillers of 40,960 bytes come to 8,192,000, so all the
    // events fit into one large batch.
    settings.upload->maxBatchBytes = 16u << 20;
    AnalyticsClient client(nullptr, settings);
    const std::string filler(40 * 1024, 'x');
    for (int i = 0; i < 200; ++i) client.ReportEvent("race", {{"filler", filler}});
    client.SendBuffer();
    ASSERT_TRUE(Eventually([&] { return client.Status()->failures >= 1; })) << client.Status()->lastProblem;
    EXPECT_EQ(client.Status()->eventsSent, 0u);
    EXPECT_EQ(Offset(), 0u);
}

TEST_F(AnalyticsClientTest, QuittingCutsAnExchangeThatWouldOutlastTheProgram) {
    RawCollector collector(RawCollector::Manner::Silent);
    {
        // An hour-long deadline: only quitting can end this exchange.
        AnalyticsClient client(nullptr, Settings(collector.Url(), std::chrono::hours(1)));
        Report(client, 1);
        client.SendBuffer();
        // Waits for the connection, so that the client is destroyed in the middle of an exchange
        // and not before it has begun.
        ASSERT_TRUE(Eventually([&] { return collector.Connections() == 1; }));
    }
    // Checked after the block, when the destructor has returned. A destructor that waited for the
    // deadline would hold the test for an hour.
    EXPECT_TRUE(Eventually([&] { return collector.HungUpOn() == 1; })) << "the client let go of the connection";
    EXPECT_EQ(Offset(), 0u);
    EXPECT_EQ(Lines(EventsFile()).size(), 1u) << "the event waits for the next run";
}

TEST_F(AnalyticsClientTest, TwoProgramsOnOneDataDirectoryDeliverEachEventOnce) {
    Collector collector;
    AnalyticsClient a(nullptr, Settings(collector.Url()));
    AnalyticsClient b(nullptr, Settings(collector.Url()));
    // Odd numbers go through a and even ones through b, so both clients append to the same file.
    for (int i = 0; i < 20; ++i) Report(i % 2 ? a : b, i);
    std::thread sendA([&] { a.SendBuffer(); });
    std::thread sendB([&] { b.SendBuffer(); });
    sendA.join();
    sendB.join();
    // Either client may send events the other one wrote, so only the sum of their counts is
    // certain.
    ASSERT_TRUE(Eventually([&] { return a.Status()->eventsSent + b.Status()->eventsSent == 20 && Idle(a) && Idle(b); }));
    // A multiset keeps duplicates, so an event delivered twice shows up in the count; a plain set
    // would hide it.
    std::multiset<int> delivered;
    for (const auto& batch : collector.Batches())
        for (const std::string& event : batch) delivered.insert(nlohmann::json::parse(event)["params"]["n"].get<int>());
    EXPECT_EQ(delivered.size(), 20u);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(delivered.count(i), 1u) << i;
}

TEST_F(AnalyticsClientTest, WithoutAUsableUrlEventsOnlyStayInTheFile) {
    LogCapture log;
    for (const char* url : {"", "ftp://127.0.0.1/collect", "http://user@host/"}) {
        AnalyticsClient client(nullptr, Settings(url));
        EXPECT_FALSE(client.Sends()) << url;
        // With sending off there is no status at all, so it must be tested before it is read.
        EXPECT_FALSE(client.Status());
        Report(client, 1);
        client.SendBuffer();
    }
    // One event from each of the three clients, all appended to the same file.
    EXPECT_EQ(Lines(EventsFile()).size(), 3u);
    EXPECT_FALSE(std::filesystem::exists(folder / AnalyticsBacklog::OFFSET_FILE));
    EXPECT_TRUE(log.Contains("'ftp://127.0.0.1/collect' is not an http:// or https:// URL", LogLevel::Error));
}

TEST_F(AnalyticsClientTest, AnUnwritableOutboxIsReportedOnceAndLosesOnlyItsEvents) {
    // A regular file takes the folder's place, so the directory below it cannot be created,
    // whatever rights the test runs with.
    std::ofstream(dir.Path() / "blocked") << "a file where the folder should be";
    LogCapture log;
    AnalyticsClient client(nullptr, {"", dir.Path() / "blocked" / AnalyticsOutbox::DIRECTORY, std::nullopt});
    Report(client, 1);
    Report(client, 2);
    // Two events are lost but one error is logged, so a broken folder does not fill the log.
    EXPECT_EQ(log.Messages(LogLevel::Error).size(), 1u);
    EXPECT_TRUE(log.Contains("events of this run are not kept", LogLevel::Error));
}

} // namespace
