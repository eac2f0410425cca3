#include <gtest/gtest.h>

#include <regex>

#include "tests/app/ProgramRun.h"

namespace lurch::testing {
namespace {

namespace fs = std::filesystem;

std::vector<fs::path> MovedAside(const fs::path& dir) {
    std::vector<fs::path> out;
    for (const auto& entry : fs::directory_iterator(dir))
        if (entry.path().filename().string().rfind("save.db.corrupt-", 0) == 0) out.push_back(entry.path());
    return out;
}

TEST(SaveFileRun, CorruptSaveIsMovedAsideWithItsBytesAndTheRunGoesOn) {
    TempDir data;
    const std::string garbage = std::string("not a database\0\x01\x02\xff", 18) + std::string(5000, 'x');
    WriteFile(data.Path() / "save.db", garbage);

    ProgramResult run = RunProgram({"--headless", "--frames", "5", "--data-dir", data.Path().string()});
    ASSERT_TRUE(run.Exited(0)) << run.Describe();
    EXPECT_TRUE(std::regex_match(run.out, std::regex("frames=5 seconds=0\\.083 hash=[0-9a-f]{16}\n"))) << run.out;

    std::vector<fs::path> aside = MovedAside(data.Path());
    ASSERT_EQ(aside.size(), 1u) << run.err;
    EXPECT_EQ(ReadFile(aside[0]), garbage);
    EXPECT_NE(run.err.find(aside[0].string()), std::string::npos) << "the player is told where the old save went:\n"
                                                                  << run.err;
    // The fresh save is a real store: the next run opens it and moves nothing.
    EXPECT_EQ(ReadFile(data.Path() / "save.db").substr(0, 16), std::string("SQLite format 3\0", 16));
    ProgramResult again = RunProgram({"--headless", "--frames", "1", "--data-dir", data.Path().string()});
    ASSERT_TRUE(again.Exited(0)) << again.Describe();
    EXPECT_EQ(MovedAside(data.Path()).size(), 1u) << again.err;
}

TEST(SaveFileRun, SaveLivesUnderXdgDataHomeWithoutDataDir) {
    TempDir home;
    ProgramStart start;
    start.args = {"--headless", "--frames", "1"};
    start.env = {{"XDG_DATA_HOME", home.Path().string()}};
    ProgramResult run = RunProgram(start);
    ASSERT_TRUE(run.Exited(0)) << run.Describe();
    EXPECT_TRUE(fs::exists(home.Path() / "lurchway" / "save.db")) << run.err;
}

TEST(SaveFileRun, UnusableDataDirFailsNamingIt) {
    TempDir data;
    const fs::path notADir = data.Path() / "file";
    WriteFile(notADir, "x");
    ProgramResult run = RunProgram({"--headless", "--frames", "1", "--data-dir", notADir.string()});
    EXPECT_TRUE(run.Exited(1)) << run.Describe();
    EXPECT_NE(run.err.find(notADir.string()), std::string::npos) << run.err;
    EXPECT_EQ(ReadFile(notADir), "x");
}

} // namespace
} // namespace lurch::testing
