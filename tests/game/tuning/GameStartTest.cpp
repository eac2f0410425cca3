// The real program: the shipped settings pass the designers' check, and the game starts on its
// offline values whatever the remote server does, taking the server's values when they are good.
#include <gtest/gtest.h>

#include <string>

#include "tests/app/ProgramRun.h"
#include "tests/engine/services/LoopbackServer.h"
#include "tests/support/TempDir.h"

using lurch::testing::LoopbackServer;
using lurch::testing::ProgramResult;
using lurch::testing::ProgramStart;
using lurch::testing::RunProgram;

namespace {

const std::string ALL_OFFLINE = "Tuning pass: 52 values set, 0 from the remote service, 52 from the offline table";

ProgramResult StartGame(const lurch::testing::TempDir& data, std::vector<std::string> extra,
                        std::map<std::string, std::string> env = {}) {
    ProgramStart start;
    start.args = {"--headless", "--frames", "5", "--data-dir", data.Path().string()};
    start.args.insert(start.args.end(), extra.begin(), extra.end());
    start.env = std::move(env);
    start.env.emplace("LURCHWAY_REMOTE_SETTINGS", "");
    return RunProgram(start);
}

TEST(GameStart, TheShippedSettingsPassTheDesignersCheck) {
    ProgramStart start;
    start.args = {"settings", "content/settings/offline_settings.csv"};
    start.workingDir = lurch::testing::SourceDir();
    ProgramResult r = RunProgram(start);
    ASSERT_TRUE(r.Exited(0)) << r.Describe();
    EXPECT_NE(r.out.find("\nPARSED_LEVELS.count=30\n"), std::string::npos);
    EXPECT_NE(r.out.find("log.info=" + ALL_OFFLINE), std::string::npos);
}

TEST(GameStart, TheParseCommandTakesTheTextAsWritten) {
    // Brackets, commas and spaces reach the parser untouched.
    ProgramResult r = RunProgram({"settings", "--parse", "levels", "[1,0,1,1];[2,3,2,1]"});
    ASSERT_TRUE(r.Exited(0)) << r.Describe();
    EXPECT_EQ(r.out, "PARSED_LEVELS.count=2\nPARSED_LEVELS[0]=1,0,1,1\nPARSED_LEVELS[1]=2,3,2,1\nlog.debug=LEVELS PARSED\n");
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
    lurch::testing::TempDir data;
    ProgramResult r = StartGame(data, {"--remote-settings", server.Url("/tuning")});
    ASSERT_TRUE(r.Exited(0)) << r.Describe();
    EXPECT_NE(r.err.find("Remote settings: 2 values from " + server.Url("/tuning")), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("Tuning pass: 52 values set, 2 from the remote service, 50 from the offline table"),
              std::string::npos)
        << r.err;

    // Next start, with the server gone: the cached values stand in for it.
    server.Stop();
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
        LoopbackServer gone([](httplib::Server&) {});
        closed = gone.Url("/tuning");
    }
    for (const std::string& url : {server.Url("/garbage"), closed}) {
        lurch::testing::TempDir data;
        ProgramResult r = StartGame(data, {}, {{"LURCHWAY_REMOTE_SETTINGS", url}});
        ASSERT_TRUE(r.Exited(0)) << r.Describe();
        EXPECT_NE(r.err.find("Remote settings from " + url), std::string::npos) << r.err;
        EXPECT_NE(r.err.find(ALL_OFFLINE), std::string::npos) << r.err;
    }
}

} // namespace
