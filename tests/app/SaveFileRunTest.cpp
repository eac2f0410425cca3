#include <gtest/gtest.h>

#include <iterator>
#include <memory>
#include <regex>

#include "tests/app/ProgramRun.h"
#include "tests/engine/storage/Unwritable.h"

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

std::size_t Count(const std::string& text, const std::string& fragment) {
    std::size_t count = 0;
    for (std::size_t at = text.find(fragment); at != std::string::npos; at = text.find(fragment, at + 1)) ++count;
    return count;
}

// A data directory that is a file, or cannot be made: the game plays, saves nothing, says so once.
TEST(SaveFileRun, UnusableDataDirPlaysWithoutSavingAndSaysSoOnce) {
    TempDir data;
    const fs::path file = data.Path() / "file";
    WriteFile(file, "x");
    for (const fs::path& dir : {file, file / "below"}) {
        SCOPED_TRACE(dir.string());
        ProgramResult run = RunProgram({"--headless", "--frames", "3", "--data-dir", dir.string()});
        EXPECT_TRUE(run.Exited(0)) << run.Describe();
        EXPECT_TRUE(run.out.starts_with("frames=3 ")) << run.out;
        EXPECT_EQ(Count(run.err, dir.string()), 1u) << run.err;
        EXPECT_EQ(Count(run.err, "without saving"), 1u) << run.err;
    }
    EXPECT_EQ(ReadFile(file), "x");
    EXPECT_EQ(std::distance(fs::directory_iterator(data.Path()), fs::directory_iterator()), 1);
}

// The save is shown from a directory nothing can be written to; the player is told once.
TEST(SaveFileRun, ReadOnlyDataDirPlaysWithTheSaveAndSaysOnceItCannotSave) {
    TempDir data;
    const fs::path save = data.Path() / "save.db";
    ASSERT_TRUE(RunProgram({"--headless", "--frames", "1", "--data-dir", data.Path().string()}).Exited(0));
    const std::string before = ReadFile(save);
    engine::storage::test::Unwritable locked(data.Path());
    if (!locked.Active()) GTEST_SKIP() << locked.Why();

    ProgramResult run = RunProgram({"--headless", "--frames", "3", "--data-dir", data.Path().string()});
    EXPECT_TRUE(run.Exited(0)) << run.Describe();
    EXPECT_NE(run.err.find("the progress in it is shown"), std::string::npos) << run.err;
    EXPECT_EQ(Count(run.err, "saved this session"), 1u) << run.err;
    locked.Restore();
    EXPECT_EQ(ReadFile(save), before);
}

// Copies of the game started together on a fresh data directory, as when a first start is
// tapped twice: every one plays, none takes the save another is still making for damaged.
TEST(SaveFileRun, CopiesStartedTogetherShareOneFreshSave) {
    constexpr int COPIES = 8;
    constexpr int ROUNDS = 3; // the store's own test runs many more rounds in-process
    for (int round = 0; round < ROUNDS; ++round) {
        TempDir data;
        std::vector<std::unique_ptr<RunningProgram>> copies;
        for (int copy = 0; copy < COPIES; ++copy) {
            ProgramStart start;
            start.args = {"--headless", "--frames", "5", "--data-dir", data.Path().string()};
            copies.push_back(std::make_unique<RunningProgram>(start));
        }
        for (auto& copy : copies) {
            ProgramResult run = copy->Wait();
            EXPECT_TRUE(run.Exited(0)) << run.Describe();
            EXPECT_FALSE(std::regex_search(run.err, std::regex("\\[(warning|error)\\][^\n]*(save|Save)")))
                << "no complaint about the save:\n"
                << run.err;
        }
        EXPECT_TRUE(MovedAside(data.Path()).empty());
        if (::testing::Test::HasFailure()) break;
    }
}

} // namespace
} // namespace lurch::testing
