// The real program: the shipped settings pass the designers' check, and the game starts on its
// offline values whatever the remote server does, taking the server's values when they are good.
#include <gtest/gtest.h>

#include <csignal>
#include <string>

#include "tests/app/ProgramRun.h"
#include "tests/engine/services/LoopbackServer.h"
#include "tests/engine/services/TrickleServer.h"
#include "tests/support/TempDir.h"

using lurch::testing::LoopbackServer;
using lurch::testing::ProgramResult;
using lurch::testing::ProgramStart;
using lurch::testing::RunProgram;

namespace {

// The exact wording of the pass summary. Its total of 52 is repeated in the tests with remote
// values, where the shares must add up to it, as in 2 + 50, so a change in the number of bindings
// touches those texts too.
const std::string ALL_OFFLINE = "Tuning pass: 52 values set, 0 from the remote service, 52 from the offline table";

// Runs the program for five headless frames in the caller's data directory. Passing the same
// directory to two calls lets the second one see the cache of the first; a new directory gives a
// start without a cache.
ProgramResult StartGame(const lurch::testing::TempDir& data, std::vector<std::string> extra,
                        std::map<std::string, std::string> env = {}) {
    ProgramStart start;
    start.args = {"--headless", "--frames", "5", "--data-dir", data.Path().string()};
    start.args.insert(start.args.end(), extra.begin(), extra.end());
    start.env = std::move(env);
    // emplace does not replace an existing entry, so a URL given by the test in env is kept.
    // Assigning here instead would wipe it out.
    start.env.emplace("LURCHWAY_REMOTE_SETTINGS", "");
    return RunProgram(start);
}

TEST(GameStart, TheShippedSettingsPassTheDesignersCheck) {
    ProgramStart start;
    start.args = {"settings", "content/settings/offline_settings.csv"};
    // The CSV path in the arguments is relative, so the program must run from the source directory
    // to find the shipped file.
    start.workingDir = lurch::testing::SourceDir();
    ProgramResult r = RunProgram(start);
    ASSERT_TRUE(r.Exited(0)) << r.Describe();
    // The line feeds on both sides make this match a whole line; without the last one, a count of
    // 300 would pass as well.
    EXPECT_NE(r.out.find("\nPARSED_LEVELS.count=30\n"), std::string::npos);
    EXPECT_NE(r.out.find("log.info=" + ALL_OFFLINE), std::string::npos);
}

// The exit codes separate two kinds of failure: 1 when the text was given but does not parse, 2
// when the command line lacks the text.
TEST(GameStart, TheParseCommandTakesTheTextAsWritten) {
    // Brackets, commas and spaces reach the parser untouched.
    ProgramResult r = RunProgram({"settings", "--parse", "levels", "[1,0,1,1];[2,3,2,1]"});
    ASSERT_TRUE(r.Exited(0)) << r.Describe();
    EXPECT_EQ(r.out, "PARSED_LEVELS.count=2\nPARSED_LEVELS[0]=1,0,1,1\nPARSED_LEVELS[1]=2,3,2,1\nlog.debug=LEVELS PARSED\n");
    // Entries are split at the semicolon and spaces are not trimmed. The space therefore belongs
    // to entry 1, whose closing bracket is no longer its last character, and field 4 becomes "1] "
    // instead of 1.
    r = RunProgram({"settings", "--parse", "levels", "[1,0,1,1] ;[2,3,2,1]"});
    EXPECT_TRUE(r.Exited(1)) << r.Describe();
    EXPECT_NE(r.err.find("entry 1 \"[1,0,1,1] \" field 4 \"1] \" is not a whole number"), std::string::npos) << r.err;
    r = RunProgram({"settings", "--parse", "levels"});
    EXPECT_TRUE(r.Exited(2)) << r.Describe();
}

TEST(GameStart, RemoteValuesFromALoopbackServerAreUsedAndCached) {
    LoopbackServer server([](httplib::Server& s) {
        s.Get("/tuning", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(R"({"man_speed_walk": 1.2, "customize_price_default": 750})", "application/json");
        });
    });
    // Shared by both starts below, since the second one depends on the cache that the first leaves
    // here.
    lurch::testing::TempDir data;
    ProgramResult r = StartGame(data, {"--remote-settings", server.Url("/tuning")});
    ASSERT_TRUE(r.Exited(0)) << r.Describe();
    EXPECT_NE(r.err.find("Remote settings: 2 values from " + server.Url("/tuning")), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("Tuning pass: 52 values set, 2 from the remote service, 50 from the offline table"),
              std::string::npos)
        << r.err;

    // Next start, with the server gone: the cached values stand in for it.
    server.Stop();
    // The URL is unchanged but nothing answers it now. Cached values count as remote in the
    // summary, hence 2 again and not a fully offline pass.
    r = StartGame(data, {"--remote-settings", server.Url("/tuning")});
    ASSERT_TRUE(r.Exited(0)) << r.Describe();
    EXPECT_NE(r.err.find("not reached"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("2 from the remote service"), std::string::npos) << r.err;
}

TEST(GameStart, AServerThatAnswersGarbageOrNothingLeavesTheOfflineValues) {
    LoopbackServer server([](httplib::Server& s) {
        s.Get("/garbage", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("<html>maintenance</html>", "text/html");
        });
    });
    std::string closed;
    {
        // Starts and drops a server just to obtain a URL whose port has been given up, so that
        // connecting to it fails.
        LoopbackServer gone([](httplib::Server&) {});
        closed = gone.Url("/tuning");
    }
    for (const std::string& url : {server.Url("/garbage"), closed}) {
        // A new directory for each URL keeps a cache out of play, so the offline summary can only
        // come from the failed request. The URL goes in through the environment here, not through
        // the option the other tests use.
        lurch::testing::TempDir data;
        ProgramResult r = StartGame(data, {}, {{"LURCHWAY_REMOTE_SETTINGS", url}});
        ASSERT_TRUE(r.Exited(0)) << r.Describe();
        EXPECT_NE(r.err.find("Remote settings from " + url), std::string::npos) << r.err;
        EXPECT_NE(r.err.find(ALL_OFFLINE), std::string::npos) << r.err;
    }
}

// A reply is accepted or rejected as a whole. One bad table in it also discards the valid
// man_speed_walk of 1.5 that came with it, and the cache file must stay identical.
TEST(GameStart, AnAnswerThePassWouldStopAtIsNeverCachedAndTheGoodCacheStays) {
    LoopbackServer server([](httplib::Server& s) {
        s.Get("/good", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(R"({"man_speed_walk": 1.2})", "application/json");
        });
        s.Get("/bad", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(R"({"levels": "garbage;;;", "man_speed_walk": 1.5})", "application/json");
        });
    });
    lurch::testing::TempDir data;
    ASSERT_TRUE(StartGame(data, {"--remote-settings", server.Url("/good")}).Exited(0));
    const std::filesystem::path cache = data.Path() / "remote_settings.json";
    const std::string good = lurch::testing::ReadFile(cache);
    ASSERT_NE(good.find("1.2"), std::string::npos) << good;

    ProgramResult r = StartGame(data, {"--remote-settings", server.Url("/bad")});
    ASSERT_TRUE(r.Exited(0)) << r.Describe();
    EXPECT_NE(r.err.find("Remote settings from " + server.Url("/bad") + " are rejected: key 'levels' does not parse"),
              std::string::npos)
        << r.err;
    // The one remote value comes from the cache of the first start, which held only
    // man_speed_walk.
    EXPECT_NE(r.err.find("Tuning pass: 52 values set, 1 from the remote service"), std::string::npos) << r.err;
    EXPECT_EQ(lurch::testing::ReadFile(cache), good);

    // A cache left by an older build that cached before checking is ignored.
    lurch::testing::WriteFile(cache, R"({"levels": "garbage;;;"})");
    // No server is named, so the damaged cache is the sole remote source. It goes through the same
    // check as a reply and loses to the offline table.
    r = StartGame(data, {});
    ASSERT_TRUE(r.Exited(0)) << r.Describe();
    EXPECT_NE(r.err.find("key 'levels' does not parse"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find(ALL_OFFLINE), std::string::npos) << r.err;
}

TEST(GameStart, ATuningPassThatStopsIsAnErrorNamingTheBinding) {
    lurch::testing::TempDir data;
    // The only way left to stop the pass at a table: the offline file itself.
    std::filesystem::copy(lurch::testing::SourceDir() / "content", data.Path() / "content",
                          std::filesystem::copy_options::recursive);
    const std::filesystem::path csv = data.Path() / "content/settings/offline_settings.csv";
    std::string text = lurch::testing::ReadFile(csv);
    // Must hold before the replacement: with the text not found, replace would be given npos and
    // throw. The 9 is the length of "[2,0,1,2]"; the shorter text drops the fourth field, so the
    // level has 3 where 4 are needed.
    ASSERT_NE(text.find("[2,0,1,2]"), std::string::npos);
    text.replace(text.find("[2,0,1,2]"), 9, "[2,0,1]");
    lurch::testing::WriteFile(csv, text);
    ProgramResult r = StartGame(data, {"--content", data.Path().string()});
    EXPECT_NE(r.err.find("Tuning pass stopped at binding 20 (key 'levels', member 'levels'): Cannot parse levels: "
                         "entry 2 \"[2,0,1]\" has 3 fields"),
              std::string::npos)
        << r.Describe();
}

// An unusable path is reported with the same exit code as a missing argument, and the message has
// to name it.
TEST(GameStart, SettingsGivenADirectoryIsBadInput) {
    lurch::testing::TempDir dir;
    ProgramStart start;
    start.args = {"settings", dir.Path().string()};
    start.workingDir = lurch::testing::SourceDir();
    ProgramResult r = RunProgram(start);
    EXPECT_TRUE(r.Exited(2)) << r.Describe();
    EXPECT_NE(r.err.find(dir.Path().string()), std::string::npos) << r.err;
}

TEST(GameStart, ASigtermWhileWaitingForASlowServerEndsTheRunAtOnce) {
    lurch::testing::TrickleServer server(std::chrono::milliseconds(50));
    lurch::testing::TempDir data;
    ProgramStart start;
    // Headless runs wait for the answer before the first frame; the server never completes one.
    start.args = {"--headless", "--data-dir", data.Path().string(), "--remote-settings", server.Url()};
    start.env.emplace("LURCHWAY_REMOTE_SETTINGS", "");
    lurch::testing::RunningProgram program(start);
    // Holds the signal back until startup has printed this text, so that it does not hit a process
    // that has barely begun. The long limits merely keep a hung program from blocking the test
    // run.
    ASSERT_TRUE(program.WaitForStderr("Save file", std::chrono::seconds(30)));
    program.Signal(SIGTERM);
    ProgramResult r = program.Wait(std::chrono::seconds(30));
    // Exit code 0 shows that the program caught the signal and left by its normal path; an
    // unhandled SIGTERM would have ended it as killed by a signal.
    ASSERT_TRUE(r.Exited(0)) << r.Describe();
    EXPECT_NE(r.err.find("stopped waiting for " + server.Url()), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("Quit requested"), std::string::npos) << r.err;
}

} // namespace
