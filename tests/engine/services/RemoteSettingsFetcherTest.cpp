/*
 * Exercises the settings fetcher against real local servers and a cache file in a temporary
 * folder. The usual path is to write a cache, point a source at a server route, call Start, let
 * the request finish through Wait or through runtime frames, and then compare the settings, the
 * cache file and the captured log. Cached and served values differ on purpose (0.9 against 1.25,
 * 1.2 or 1.5), so the number held at the end tells which source won. Later tests cover deadlines,
 * shutdown, a caller-supplied check, and several writers replacing one cache file.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <fstream>
#include <mutex>
#include <sstream>
#include <thread>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/services/RemoteSettingsFetcher.h"
#include "engine/services/RemoteSettingsPayload.h"
#include "tests/engine/services/LoopbackServer.h"
#include "tests/engine/services/TrickleServer.h"
#include "tests/support/TempDir.h"

using namespace lurch::engine::services;
using lurch::engine::core::LogCapture;
using lurch::engine::core::LogLevel;
using lurch::engine::core::Runtime;
using lurch::engine::core::Value;
using lurch::testing::LoopbackServer;

namespace {

// Three keys, which is the count the log line is checked for. "levels" is a text that looks like
// an array, not an array, so it also passes NoEmptyLevel below.
const char* GOOD = R"({"man_speed_walk": 1.25, "man_auto_run": true, "levels": "[1,0,1,1]"})";

std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Each test gets its own folder and settings. Tests that loop over several cases build a fresh
// RemoteSettings per round, so values from one case cannot make the next one pass.
class Fetcher : public ::testing::Test {
protected:
    std::filesystem::path Cache() const { return dir.Path() / RemoteSettingsFetcher::CACHE_FILE_NAME; }
    void WriteCache(const std::string& text) { std::ofstream(Cache(), std::ios::binary) << text; }
    RemoteSettingsSource Source(std::string url) {
        RemoteSettingsSource source;
        source.url = std::move(url);
        source.cacheFile = Cache();
        // Long enough for a local answer; tests about time limits override it on the returned
        // source. No check is set here, so a test that wants one adds it itself.
        source.timeout = std::chrono::milliseconds(2000);
        return source;
    }

    lurch::testing::TempDir dir;
    RemoteSettings settings;
};

TEST_F(Fetcher, AGoodAnswerArrivesOnTheMainThreadAndIsCached) {
    LoopbackServer server([](httplib::Server& s) {
        s.Get("/settings", [](const httplib::Request&, httplib::Response& res) { res.set_content(GOOD, "application/json"); });
    });
    Runtime runtime;
    RemoteSettingsFetcher fetcher(&runtime, settings, Source(server.Url("/settings")));
    std::thread::id listenerThread;
    int notified = 0;
    auto subscription = settings.OnValuesUpdated([&] {
        ++notified;
        listenerThread = std::this_thread::get_id();
    });
    LogCapture log;
    ASSERT_TRUE(fetcher.Start());
    // Frames until the hook hands the answer over; the bound only guards against a hang.
    for (int frame = 0; frame < 2000 && notified == 0; ++frame) {
        // At least 2 ms per round makes 2000 rounds last four seconds or more, twice the request's
        // own limit of 2000 ms, so a slow request fails by itself before the loop gives up.
        runtime.Frame(0.016);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ASSERT_EQ(notified, 1);
    // The listener must have run inside Frame on this thread, not on the one that made the
    // request.
    EXPECT_EQ(listenerThread, std::this_thread::get_id());
    EXPECT_EQ(settings.GetFloat("man_speed_walk", 0), 1.25f);
    EXPECT_TRUE(settings.GetBool("man_auto_run", false));
    EXPECT_EQ(settings.Source(), server.Url("/settings"));
    EXPECT_FALSE(fetcher.Busy());
    EXPECT_TRUE(log.Contains("Remote settings: 3 values from " + server.Url("/settings")));

    RemoteValues cached;
    std::string error;
    ASSERT_TRUE(RemoteSettingsPayload::Parse(ReadAll(Cache()), cached, error)) << error;
    // Compares parsed values rather than bytes, so the cache may be formatted differently from the
    // answer.
    EXPECT_EQ(cached, settings.Values());
}

TEST_F(Fetcher, WithoutAUrlTheCachedValuesAreHeld) {
    WriteCache(R"({"man_speed_walk": 0.9})");
    RemoteSettingsFetcher fetcher(nullptr, settings, Source(""));
    ASSERT_TRUE(fetcher.Start());
    // There is no Wait before these checks: with an empty URL nothing runs in the background, and
    // the cached values must be in place once Start returns.
    EXPECT_FALSE(fetcher.Busy());
    EXPECT_EQ(settings.GetFloat("man_speed_walk", 0), 0.9f);
    EXPECT_EQ(settings.Source(), Cache().string());
}

TEST_F(Fetcher, MalformedAnswersAreLoggedWithTheUrlAndNeverReplaceTheCache) {
    const std::string cache = R"({"man_speed_walk": 0.9})";
    // From nothing at all to nearly right: no JSON, JSON that is not an object, a null value, and
    // an object missing its closing brace. The last carries 1.2, so using a half-parsed answer
    // would show against the cached 0.9.
    const char* bodies[] = {"", "garbage", "<html><body>Bad gateway</body></html>", "[1,2,3]",
                            R"({"man_speed_walk": null})", R"({"man_speed_walk": 1.2)"};
    for (const char* body : bodies) {
        WriteCache(cache);
        LoopbackServer server([body](httplib::Server& s) {
            s.Get("/s", [body](const httplib::Request&, httplib::Response& res) { res.set_content(body, "application/json"); });
        });
        RemoteSettings fresh;
        RemoteSettingsFetcher fetcher(nullptr, fresh, Source(server.Url("/s")));
        LogCapture log;
        ASSERT_TRUE(fetcher.Start());
        fetcher.Wait();
        EXPECT_EQ(fresh.GetFloat("man_speed_walk", 0), 0.9f) << body;
        EXPECT_EQ(ReadAll(Cache()), cache) << body;
        auto errors = log.Messages(LogLevel::Error);
        // A malformed answer is logged as an error, while the refused or missing answers in the
        // next test are only warnings.
        ASSERT_EQ(errors.size(), 1u) << body;
        EXPECT_NE(errors[0].find("Remote settings from " + server.Url("/s") + " are malformed"), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find("keeping the 1 values from " + Cache().string()), std::string::npos) << errors[0];
    }
}

TEST_F(Fetcher, RefusedAnswersAndAnUnreachableServerKeepTheHeldValues) {
    LoopbackServer server([](httplib::Server& s) {
        s.Get("/missing", [](const httplib::Request&, httplib::Response& res) { res.status = 404; });
        // The body is a perfectly good one, so only the status can be the reason for turning it
        // down.
        s.Get("/broken", [](const httplib::Request&, httplib::Response& res) {
            res.status = 500;
            res.set_content(GOOD, "application/json");
        });
        // No route exists for the target. A fetcher that followed the redirect would report 404
        // instead of the 302 expected below.
        s.Get("/moved", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/elsewhere"); });
        s.Get("/huge", [](const httplib::Request&, httplib::Response& res) {
            // 2 << 20 is 2097152 characters, twice the 1048576 bytes named in the expected
            // warning.
            res.set_content("{\"a\": \"" + std::string(2 << 20, 'x') + "\"}", "application/json");
        });
    });
    // A port nothing listens on any more.
    std::string closedUrl;
    {
        // The server stops at the end of this block, but its URL is kept: the port was real a
        // moment ago and now refuses connections.
        LoopbackServer gone([](httplib::Server&) {});
        closedUrl = gone.Url("/s");
    }
    struct Case {
        std::string url;
        // The text that must follow the URL directly in the warning.
        std::string why;
    };
    const Case cases[] = {
        {server.Url("/missing"), "the server answered HTTP 404"},
        {server.Url("/broken"), "the server answered HTTP 500"},
        {server.Url("/moved"), "the server answered HTTP 302"},
        {server.Url("/huge"), "the answer is larger than 1048576 bytes"},
        {closedUrl, "not reached"},
    };
    for (const Case& c : cases) {
        WriteCache(R"({"man_speed_walk": 0.9})");
        RemoteSettings fresh;
        RemoteSettingsFetcher fetcher(nullptr, fresh, Source(c.url));
        LogCapture log;
        ASSERT_TRUE(fetcher.Start());
        fetcher.Wait();
        EXPECT_EQ(fresh.GetFloat("man_speed_walk", 0), 0.9f) << c.url;
        auto warnings = log.Messages(LogLevel::Warning);
        ASSERT_EQ(warnings.size(), 1u) << c.url;
        EXPECT_NE(warnings[0].find("Remote settings from " + c.url + ": " + c.why), std::string::npos) << warnings[0];
    }

    // With nothing cached the offline values are what stays.
    std::filesystem::remove(Cache());
    // Uses the fixture's own settings, which no case above has touched, so empty values mean that
    // neither a cache nor an answer filled them.
    RemoteSettingsFetcher fetcher(nullptr, settings, Source(closedUrl));
    LogCapture log;
    ASSERT_TRUE(fetcher.Start());
    fetcher.Wait();
    EXPECT_TRUE(settings.Values().empty());
    EXPECT_TRUE(log.Contains("the offline values stay"));
}

// Holds its answer until released, to play a server that does not answer in time.
struct Stall {
    std::mutex mutex;
    std::condition_variable released;
    bool open = false;
    void Release() {
        std::lock_guard lock(mutex);
        // Set under the mutex, so a handler that has just found it false and is about to wait
        // cannot miss the wake-up.
        open = true;
        released.notify_all();
    }
    void Hold() {
        std::unique_lock lock(mutex);
        // The predicate lets a Hold that comes after Release return at once. The 20 second cap
        // keeps a test that leaves early, without calling Release, from blocking the server's
        // shutdown for good.
        released.wait_for(lock, std::chrono::seconds(20), [&] { return open; });
    }
};

TEST_F(Fetcher, ASilentServerTimesOut) {
    // Declared before the server so that it is destroyed after it: handlers still running while
    // the server stops use this object.
    Stall stall;
    LoopbackServer server([&](httplib::Server& s) {
        s.Get("/slow", [&](const httplib::Request&, httplib::Response& res) {
            stall.Hold();
            res.set_content(GOOD, "application/json");
        });
    });
    WriteCache(R"({"man_speed_walk": 0.9})");
    RemoteSettingsSource source = Source(server.Url("/slow"));
    // Far shorter than the 20 seconds Hold can last, so it is the fetcher's limit that ends the
    // request.
    source.timeout = std::chrono::milliseconds(200);
    RemoteSettingsFetcher fetcher(nullptr, settings, source);
    LogCapture log;
    ASSERT_TRUE(fetcher.Start());
    fetcher.Wait();
    // Only after Wait has returned, so that the answer cannot beat the time limit. It frees the
    // handler, and the server can then stop without delay.
    stall.Release();
    EXPECT_EQ(settings.GetFloat("man_speed_walk", 0), 0.9f);
    EXPECT_EQ(log.Messages(LogLevel::Warning).size(), 1u);
}

TEST_F(Fetcher, ShuttingDownCutsARunningRequestShort) {
    Stall stall;
    // Set by the handler, so the fetcher is destroyed while its request is truly in progress and
    // not before it was sent.
    std::atomic<bool> asked{false};
    LoopbackServer server([&](httplib::Server& s) {
        s.Get("/slow", [&](const httplib::Request&, httplib::Response& res) {
            asked = true;
            stall.Hold();
            res.set_content(GOOD, "application/json");
        });
    });
    RemoteSettingsSource source = Source(server.Url("/slow"));
    source.timeout = std::chrono::seconds(60);
    {
        RemoteSettingsFetcher fetcher(nullptr, settings, source);
        ASSERT_TRUE(fetcher.Start());
        while (!asked) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        // Leaving the scope must not wait for the minute-long limit.
    }
    stall.Release();
    // No cache was written, so any value here would have come from the request that was cut off.
    EXPECT_TRUE(settings.Values().empty());
}

TEST_F(Fetcher, AnUnreadableCacheIsIgnoredAndRefusedUrlsMakeNoRequest) {
    WriteCache("{not json");
    std::atomic<int> requests{0};
    LoopbackServer server([&](httplib::Server& s) {
        // Matches every path, so a request that slips through is counted whatever it asks for. It
        // also serves the good answer at the end of the test.
        s.Get(".*", [&](const httplib::Request&, httplib::Response& res) {
            ++requests;
            res.set_content(GOOD, "application/json");
        });
    });
    const std::string port = std::to_string(server.Port());
    // Three schemes other than HTTP, and an HTTP address with a space in its path. Two of them
    // name the running server's port, where a request made over HTTP would be counted.
    const std::vector<std::string> refused{"file:///etc/passwd", "ftp://127.0.0.1:" + port + "/", "gopher://127.0.0.1/",
                                           "http://127.0.0.1:" + port + "/a b"};
    for (const std::string& url : refused) {
        RemoteSettings fresh;
        RemoteSettingsFetcher fetcher(nullptr, fresh, Source(url));
        LogCapture log;
        EXPECT_FALSE(fetcher.Start()) << url;
        EXPECT_FALSE(fetcher.Busy());
        EXPECT_TRUE(fresh.Values().empty());
        ASSERT_EQ(log.Messages(LogLevel::Error).size(), 1u) << url;
        EXPECT_EQ(log.Messages(LogLevel::Warning).size(), 2u) << "and a warning about the cache";
        EXPECT_NE(log.Messages(LogLevel::Error)[0].find("no request is made"), std::string::npos);
    }
    // Has to be checked before the good fetch below, which raises the count.
    EXPECT_EQ(requests, 0);

    // The next good answer replaces the unreadable cache.
    RemoteSettingsFetcher fetcher(nullptr, settings, Source(server.Url("/settings")));
    LogCapture log;
    ASSERT_TRUE(fetcher.Start());
    fetcher.Wait();
    // The good fetch starts with the same broken cache on disk, so the file parsing cleanly below
    // shows that it was rewritten.
    EXPECT_EQ(settings.GetFloat("man_speed_walk", 0), 1.25f);
    RemoteValues cached;
    std::string error;
    EXPECT_TRUE(RemoteSettingsPayload::Parse(ReadAll(Cache()), cached, error)) << error;
}

// The game's check in miniature: "levels" must be a text without ";;".
std::optional<RemoteValuesProblem> NoEmptyLevel(const RemoteValues& values) {
    // A missing key is fine and only a bad one is refused. "garbage;;;" contains ";;" and is
    // turned down, while "[1,0,1,1]" from GOOD passes. The key and text returned here reappear in
    // the log as "key 'levels' has an empty entry".
    auto it = values.find("levels");
    if (it == values.end()) return std::nullopt;
    if (!it->second.IsString()) return RemoteValuesProblem{"levels", "holds no text"};
    if (it->second.AsString().find(";;") != std::string::npos) return RemoteValuesProblem{"levels", "has an empty entry"};
    return std::nullopt;
}

TEST_F(Fetcher, AnAnswerTheCheckRefusesIsLoggedNeverUsedAndNeverCached) {
    const std::string cache = R"({"levels": "[1,0,1,1]", "man_speed_walk": 0.9})";
    LoopbackServer server([](httplib::Server& s) {
        s.Get("/bad", [](const httplib::Request&, httplib::Response& res) {
            // Well-formed JSON with usable types, so parsing succeeds and only the check can
            // refuse it. The 1.5 would show if the other keys were taken over despite the bad one.
            res.set_content(R"({"levels": "garbage;;;", "man_speed_walk": 1.5})", "application/json");
        });
        s.Get("/good", [](const httplib::Request&, httplib::Response& res) { res.set_content(GOOD, "application/json"); });
    });
    WriteCache(cache);
    RemoteSettingsSource source = Source(server.Url("/bad"));
    source.check = NoEmptyLevel;
    {
        RemoteSettingsFetcher fetcher(nullptr, settings, source);
        LogCapture log;
        ASSERT_TRUE(fetcher.Start());
        fetcher.Wait();
        EXPECT_EQ(settings.GetFloat("man_speed_walk", 0), 0.9f) << "the cached values stay in force";
        EXPECT_EQ(ReadAll(Cache()), cache);
        auto errors = log.Messages(LogLevel::Error);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find("Remote settings from " + server.Url("/bad") + " are rejected: key 'levels' has an empty entry"),
                  std::string::npos)
            << errors[0];
        // Two values, because the cache written above holds both "levels" and the speed.
        EXPECT_NE(errors[0].find("keeping the 2 values from " + Cache().string()), std::string::npos) << errors[0];
    }
    // A good answer goes through the same check.
    RemoteSettings fresh;
    // Only the URL changes; the source still carries the check.
    source.url = server.Url("/good");
    RemoteSettingsFetcher fetcher(nullptr, fresh, source);
    ASSERT_TRUE(fetcher.Start());
    fetcher.Wait();
    EXPECT_EQ(fresh.GetFloat("man_speed_walk", 0), 1.25f);
    // The file differs from the old cache, so an answer that passes is stored.
    EXPECT_NE(ReadAll(Cache()), cache);
}

TEST_F(Fetcher, ACacheTheCheckRefusesIsIgnored) {
    // Written by a build that cached before checking.
    WriteCache(R"({"levels": "garbage;;;", "man_speed_walk": 0.9})");
    // With no URL the cache is the only possible source, so the check is seen acting on the cache
    // alone.
    RemoteSettingsSource source = Source("");
    source.check = NoEmptyLevel;
    RemoteSettingsFetcher fetcher(nullptr, settings, source);
    LogCapture log;
    ASSERT_TRUE(fetcher.Start());
    // The whole cache is dropped, including the speed, which was valid by itself.
    EXPECT_TRUE(settings.Values().empty()) << "the offline values stay";
    ASSERT_EQ(log.Messages(LogLevel::Warning).size(), 1u);
    EXPECT_EQ(log.Messages(LogLevel::Warning)[0],
              "Remote settings cache " + Cache().string() + ": key 'levels' has an empty entry; it is ignored");
}

TEST_F(Fetcher, AServerThatTricklesItsHeadersIsCutAtTheDeadline) {
    // Each byte comes well within the time limit of a single read; only the overall one ends it.
    lurch::testing::TrickleServer server(std::chrono::milliseconds(50));
    WriteCache(R"({"man_speed_walk": 0.9})");
    RemoteSettingsSource source = Source(server.Url());
    // The overall limit for the request; the same 400 ms is expected in the warning text.
    source.timeout = std::chrono::milliseconds(400);
    const auto began = std::chrono::steady_clock::now();
    RemoteSettingsFetcher fetcher(nullptr, settings, source);
    LogCapture log;
    ASSERT_TRUE(fetcher.Start());
    fetcher.Wait();
    // Far below the minute the server would go on for; the bound only tells a cut from a hang.
    EXPECT_LT(std::chrono::steady_clock::now() - began, std::chrono::seconds(20));
    EXPECT_EQ(settings.GetFloat("man_speed_walk", 0), 0.9f);
    ASSERT_EQ(log.Messages(LogLevel::Warning).size(), 1u);
    EXPECT_NE(log.Messages(LogLevel::Warning)[0].find("no complete answer within 400 ms"), std::string::npos)
        << log.Messages(LogLevel::Warning)[0];
}

TEST_F(Fetcher, AQuitRequestEndsTheWaitAtOnce) {
    lurch::testing::TrickleServer server(std::chrono::milliseconds(50));
    WriteCache(R"({"man_speed_walk": 0.9})");
    RemoteSettingsSource source = Source(server.Url());
    // Long enough that the request's own limit cannot be what ends the test within its 20 second
    // bound.
    source.timeout = std::chrono::minutes(2);
    std::atomic<bool> quit{false};
    const auto began = std::chrono::steady_clock::now();
    {
        RemoteSettingsFetcher fetcher(nullptr, settings, source);
        ASSERT_TRUE(fetcher.Start());
        std::thread signal([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            quit = true;
        });
        LogCapture log;
        // The predicate is what ends this wait: it turns true after about 100 ms, while the
        // request is still running. The values held stay the cached ones.
        fetcher.Wait([&] { return quit.load(); });
        // The thread must be joined before its object goes out of scope, or the program would
        // terminate.
        signal.join();
        EXPECT_TRUE(log.Contains("stopped waiting for " + server.Url()));
        EXPECT_EQ(settings.GetFloat("man_speed_walk", 0), 0.9f);
        // Leaving the scope must not wait for the request either.
    }
    // Measured outside the block, so it covers the fetcher's destructor as well as Wait. Sitting
    // out the request would take up to two minutes.
    EXPECT_LT(std::chrono::steady_clock::now() - began, std::chrono::seconds(20));
}

TEST(RemoteSettingsCacheFile, WritersAtOnceEachReplaceTheFileWhole) {
    // Several instances starting together on one data directory each cache their answer.
    lurch::testing::TempDir dir;
    const std::filesystem::path file = dir.Path() / RemoteSettingsFetcher::CACHE_FILE_NAME;
    // Four threads with 200 rounds each make 800 replacements of the same file.
    constexpr int WRITERS = 4, ROUNDS = 200;
    std::atomic<int> failures{0};
    std::vector<std::thread> writers;
    for (int w = 0; w < WRITERS; ++w)
        writers.emplace_back([&, w] {
            // The padding letter follows from the writer's number, 0 giving 'a' and 3 giving 'd',
            // so a file mixed from two writers would not match itself.
            const RemoteValues values{{"writer", Value(std::int64_t(w))}, {"padding", Value(std::string(4000, char('a' + w)))}};
            for (int round = 0; round < ROUNDS; ++round) {
                std::string error;
                // Counted here and checked once after the joins; the atomic is shared by all the
                // writers.
                if (!RemoteSettingsPayload::WriteFile(file, values, error)) ++failures;
            }
        });
    for (std::thread& writer : writers) writer.join();
    EXPECT_EQ(failures, 0);
    RemoteValues cached;
    std::string error;
    ASSERT_TRUE(RemoteSettingsPayload::Parse(ReadAll(file), cached, error)) << error;
    // Which writer comes last is up to the scheduler, so the file itself says whose padding to
    // expect.
    const std::int64_t writer = cached.at("writer").AsInt();
    EXPECT_EQ(cached.at("padding").AsString(), std::string(4000, char('a' + writer))) << "one writer's file, whole";
    size_t files = 0;
    // The cast only keeps the unused loop variable from causing a warning.
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path())) ++files, (void)entry;
    EXPECT_EQ(files, 1u) << "no temporary file is left behind";
}

} // namespace
