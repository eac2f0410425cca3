/*
 * Checks what opening a store does when its save file is damaged, foreign, too new, impossible to
 * open or write-protected. The tests put a file or directory in place, open the store, and look at
 * the outcome, the error text and the log. Where a save existed, its bytes are then compared with
 * a copy taken beforehand. The order matters: stores and raw connections are closed before those
 * copies are taken, so that SQLite has finished writing to save.db.
 */
#include "engine/storage/KeyValueStore.h"

#include "engine/core/Log.h"
#include "tests/engine/storage/FileBytes.h"
#include "tests/engine/storage/RawDatabase.h"
#include "tests/engine/storage/Unwritable.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <random>
#include <set>

namespace lurch::engine::storage::test {
namespace {

namespace fs = std::filesystem;
using core::LogCapture;
using core::LogLevel;

// The fixed seed gives the same bytes on every run, so a failure can be repeated. Each draw is 32
// bits wide and only its low 8 bits are kept.
std::string Garbage(size_t size, unsigned seed) {
    std::mt19937 random(seed);
    std::string bytes(size, '\0');
    for (char& c : bytes) c = char(random() & 0xff);
    return bytes;
}

// The moved-aside save files in `dir`, without the journals that travel with them.
std::set<fs::path> MovedAsideFiles(const fs::path& dir) {
    std::set<fs::path> found;
    for (const auto& entry : fs::directory_iterator(dir)) {
        const std::string name = entry.path().filename().string();
        // A journal carries its save's name plus a suffix, so it would match the prefix below too
        // and be counted as a second save.
        const bool journal = name.ends_with("-wal") || name.ends_with("-journal");
        if (name.starts_with("save.db.corrupt-") && !journal) found.insert(entry.path());
    }
    return found;
}

// gtest builds a new fixture object for each test, so no test sees another's directory or captured
// log.
class SaveRecoveryTest : public ::testing::Test {
public: // the case table below builds its files through these
    fs::path SaveDb() const { return dir.Path() / KeyValueStore::FILE_NAME; }

    // A real store with enough entries to span many pages, closed cleanly.
    std::string RealStoreBytes() {
        {
            OpenResult opened = KeyValueStore::Open(dir.Path());
            EXPECT_TRUE(opened.Ok()) << opened.error;
            // 300 values of 100 bytes are 30,000 bytes before keys and overhead, more than seven
            // pages of 4096 bytes. The letter repeats every 26 entries: entry 27 is filled with
            // 'b'.
            for (int i = 0; i < 300; ++i)
                opened.store->SetString("level_record_" + std::to_string(i), std::string(100, char('a' + i % 26)));
        }
        // A clean close copies the write-ahead log into save.db and deletes it. Were it still
        // there, save.db alone might lack the newest entries.
        EXPECT_FALSE(fs::exists(dir.Path() / "save.db-wal"));
        return ReadBytes(SaveDb());
    }

    lurch::testing::TempDir dir;
    LogCapture log;
};

// One row of the case table. The builder gets the fixture because it may create real files in its
// directory; what counts is the string it returns, which the test then writes to save.db.
struct BadFile {
    const char* name;
    std::function<std::string(SaveRecoveryTest&)> bytes;
};

TEST_F(SaveRecoveryTest, AnUnreadableFileIsMovedAsideIntactAndTheGameStartsEmpty) {
    // The cut lengths matter: 60 bytes end inside SQLite's 100-byte header, while 4096 keep a
    // whole header that describes more pages than remain. In the garbage case with a header, the
    // length 16 takes in the literal's closing zero byte, which is part of SQLite's signature.
    const std::vector<BadFile> cases = {
        {"garbage bytes", [](SaveRecoveryTest&) { return Garbage(5000, 1); }},
        {"a few garbage bytes", [](SaveRecoveryTest&) { return std::string("not a save"); }},
        {"store truncated to half", [](SaveRecoveryTest& t) { auto b = t.RealStoreBytes(); return b.substr(0, b.size() / 2); }},
        {"store truncated to its first page", [](SaveRecoveryTest& t) { return t.RealStoreBytes().substr(0, 4096); }},
        {"store truncated inside its header", [](SaveRecoveryTest& t) { return t.RealStoreBytes().substr(0, 60); }},
        {"store with a damaged key index page",
         [](SaveRecoveryTest& t) {
             std::string bytes = t.RealStoreBytes();
             std::int64_t page = 0, pageSize = 0;
             {
                 RawDatabase raw(t.SaveDb());
                 // The index SQLite makes by itself for the table's key is found by name. A leaf
                 // page is chosen because leaves hold the ends of the tree. dbstat is an optional
                 // SQLite table, so the library must be built with it.
                 page = raw.QueryInt("SELECT pageno FROM dbstat WHERE name = 'sqlite_autoindex_entries_1'"
                                     " AND pagetype = 'leaf' LIMIT 1");
                 // SQLite numbers pages from 1, hence the minus one below: page 3 of 4096 bytes
                 // starts at byte 8192. Overwriting with the same length keeps the other pages in
                 // place.
                 pageSize = raw.QueryInt("PRAGMA page_size");
             }
             // Reading the table never touches the index, so only the integrity check can see this.
             bytes.replace(size_t((page - 1) * pageSize), size_t(pageSize), size_t(pageSize), '\0');
             return bytes;
         }},
        {"SQLite header over garbage", [](SaveRecoveryTest&) { return std::string("SQLite format 3", 16) + Garbage(8000, 2); }},
        {"another program's SQLite database",
         [](SaveRecoveryTest& t) {
             { RawDatabase other(t.SaveDb()); other.Exec("CREATE TABLE players (name TEXT); INSERT INTO players VALUES ('x')"); }
             // The braces above close the connection first, so the file is complete when it is
             // read.
             return ReadBytes(t.SaveDb());
         }},
        {"our schema version over a foreign table",
         [](SaveRecoveryTest& t) {
             { RawDatabase other(t.SaveDb()); other.Exec("CREATE TABLE entries (name TEXT); PRAGMA user_version = 1"); }
             // The version number matches the store's own here, so only the table's columns give
             // the file away.
             return ReadBytes(t.SaveDb());
         }},
    };
    for (const BadFile& bad : cases) {
        SCOPED_TRACE(bad.name);
        // The paths are collected before anything is removed, since changing a directory during
        // iteration may or may not show in the iterator. An empty directory lets each case expect
        // exactly one moved-aside file.
        std::vector<fs::path> leftovers;
        for (const auto& entry : fs::directory_iterator(dir.Path())) leftovers.push_back(entry.path());
        for (const fs::path& path : leftovers) fs::remove(path);
        // Without this, an error logged for an earlier case could satisfy the log checks below.
        log.Clear();
        const std::string bytes = bad.bytes(*this);
        // Some builders leave a healthy save.db behind; the damaged bytes must take its place
        // before the store opens.
        WriteBytes(SaveDb(), bytes);

        OpenResult opened = KeyValueStore::Open(dir.Path());
        EXPECT_EQ(opened.outcome, OpenOutcome::MovedAside) << opened.error;
        EXPECT_FALSE(opened.store->IsMemoryOnly());
        EXPECT_EQ(MovedAsideFiles(dir.Path()), std::set<fs::path>{opened.movedAsideTo});
        EXPECT_EQ(ReadBytes(opened.movedAsideTo), bytes);
        EXPECT_TRUE(log.Contains(SaveDb().string(), LogLevel::Error));
        EXPECT_TRUE(log.Contains(opened.movedAsideTo.string(), LogLevel::Error));
        EXPECT_NE(opened.error.find(opened.movedAsideTo.string()), std::string::npos) << opened.error;

        // Several cases start from a real store that held this key, so finding it would mean old
        // data came through.
        EXPECT_FALSE(opened.store->HasKey("level_record_0"));
        opened.store->SetInt("coins", 4);
        EXPECT_TRUE(opened.store->Flush().ok);
        // The first store must be closed before the second opens, so that the 4 read back comes
        // from disk.
        opened.store.reset();
        OpenResult again = KeyValueStore::Open(dir.Path());
        EXPECT_TRUE(again.Ok()) << again.error;
        EXPECT_EQ(again.store->GetInt("coins", 0), 4);
    }
}

TEST_F(SaveRecoveryTest, ASecondCorruptionKeepsTheFirstMovedAsideFile) {
    std::vector<std::pair<fs::path, std::string>> moved;
    for (unsigned round = 0; round < 3; ++round) {
        // Seeds 10, 11 and 12 give different contents, so a moved file overwritten by a later
        // round shows up in the comparison at the end.
        const std::string bytes = Garbage(3000, 10 + round);
        WriteBytes(SaveDb(), bytes);
        OpenResult opened = KeyValueStore::Open(dir.Path());
        ASSERT_EQ(opened.outcome, OpenOutcome::MovedAside) << opened.error;
        moved.emplace_back(opened.movedAsideTo, bytes);
    }
    EXPECT_EQ(MovedAsideFiles(dir.Path()).size(), 3u);
    for (const auto& [path, bytes] : moved) EXPECT_EQ(ReadBytes(path), bytes) << path;
}

// After a crash the newest data sits in save.db-wal. If save.db is then damaged, the journal must
// go with it: left beside the new file it would be replayed into it.
TEST_F(SaveRecoveryTest, TheWriteAheadLogMovesWithTheDamagedFile) {
    RealStoreBytes();
    // The statement runs in a child process, and _Exit ends it without running destructors. The
    // store is never closed, so its log is not folded into save.db. Exit code 0 tells the parent
    // that the flush had succeeded.
    EXPECT_EXIT(
        {
            OpenResult opened = KeyValueStore::Open(dir.Path());
            opened.store->SetString("level_record_5", "crashed");
            std::_Exit(opened.Ok() && opened.store->Flush().ok ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
    const fs::path wal = dir.Path() / "save.db-wal";
    // With an empty log the rest of the test would prove nothing.
    ASSERT_GT(fs::file_size(wal), 0u);
    const std::string walBytes = ReadBytes(wal);
    fs::resize_file(SaveDb(), fs::file_size(SaveDb()) / 2);
    const std::string damaged = ReadBytes(SaveDb());

    OpenResult opened = KeyValueStore::Open(dir.Path());
    ASSERT_EQ(opened.outcome, OpenOutcome::MovedAside) << opened.error;
    EXPECT_EQ(ReadBytes(opened.movedAsideTo), damaged);
    fs::path movedWal = opened.movedAsideTo;
    // Appending with += adds to the file name itself, where / would name something inside it.
    movedWal += "-wal";
    EXPECT_EQ(ReadBytes(movedWal), walBytes);
    EXPECT_FALSE(opened.store->HasKey("level_record_5"));
    // Reopening gives a leftover journal a second chance to be replayed, so the key is checked
    // again afterwards.
    opened.store.reset();
    OpenResult again = KeyValueStore::Open(dir.Path());
    EXPECT_TRUE(again.Ok()) << again.error;
    EXPECT_FALSE(again.store->HasKey("level_record_5"));
}

TEST_F(SaveRecoveryTest, AStoreFromANewerVersionIsLeftUntouched) {
    {
        OpenResult opened = KeyValueStore::Open(dir.Path());
        opened.store->SetInt("coins", 50);
    }
    // The temporary connection closes at the end of this statement, before the bytes are copied.
    RawDatabase(SaveDb()).Exec("PRAGMA user_version = 2");
    const std::string before = ReadBytes(SaveDb());
    {
        OpenResult opened = KeyValueStore::Open(dir.Path());
        EXPECT_EQ(opened.outcome, OpenOutcome::MemoryOnly);
        EXPECT_TRUE(opened.store->IsMemoryOnly());
        EXPECT_NE(opened.error.find("newer"), std::string::npos) << opened.error;
        EXPECT_TRUE(log.Contains(SaveDb().string(), LogLevel::Error));
        opened.store->SetInt("coins", 1);
        EXPECT_FALSE(opened.store->Flush().ok);
        EXPECT_EQ(opened.store->GetInt("coins", 0), 1);
    }
    // Compared after the store is gone, so closing it must not touch the file either.
    EXPECT_EQ(ReadBytes(SaveDb()), before);
    EXPECT_TRUE(MovedAsideFiles(dir.Path()).empty());
}

TEST_F(SaveRecoveryTest, ASaveFileThatCannotBeOpenedIsNeverRemoved) {
    // A directory under the save's name cannot be opened as a database, even by root. The file
    // inside would reveal a removal or a move.
    fs::create_directory(SaveDb());
    fs::path inside = SaveDb() / "keep.txt";
    WriteBytes(inside, "mine");
    {
        OpenResult opened = KeyValueStore::Open(dir.Path());
        EXPECT_EQ(opened.outcome, OpenOutcome::MemoryOnly);
        EXPECT_NE(opened.error.find(SaveDb().string()), std::string::npos) << opened.error;
        opened.store->SetInt("coins", 3);
        FlushResult flushed = opened.store->Flush();
        EXPECT_FALSE(flushed.ok);
        EXPECT_NE(flushed.error.find(SaveDb().string()), std::string::npos) << flushed.error;
        EXPECT_TRUE(opened.store->HasPendingChanges());
    }
    EXPECT_EQ(ReadBytes(inside), "mine");
    EXPECT_TRUE(MovedAsideFiles(dir.Path()).empty());
}

TEST_F(SaveRecoveryTest, WithoutADataDirectoryTheStoreRunsInMemory) {
    OpenResult opened = KeyValueStore::Open(fs::path());
    EXPECT_EQ(opened.outcome, OpenOutcome::MemoryOnly);
    EXPECT_TRUE(opened.store->IsMemoryOnly());
    EXPECT_TRUE(opened.file.empty());
    opened.store->SetString("currentSkin", "s");
    EXPECT_EQ(opened.store->GetString("currentSkin", ""), "s");
    EXPECT_FALSE(opened.store->Flush().ok);
}

TEST_F(SaveRecoveryTest, ACorruptFileThatCannotBeMovedStaysWhereItIs) {
    const std::string bytes = Garbage(5000, 4);
    WriteBytes(SaveDb(), bytes);
    // Renaming a file needs write access to its directory, so the directory is locked and not the
    // file. It must happen after the garbage is written.
    Unwritable locked(dir.Path());
    if (!locked.Active()) GTEST_SKIP() << locked.Why();

    OpenResult opened = KeyValueStore::Open(dir.Path());
    EXPECT_EQ(opened.outcome, OpenOutcome::MemoryOnly);
    EXPECT_TRUE(opened.movedAsideTo.empty());
    EXPECT_TRUE(log.Contains(SaveDb().string(), LogLevel::Error));
    EXPECT_NE(opened.error.find("could not be moved"), std::string::npos) << opened.error;
    opened.store->SetInt("coins", 2);
    EXPECT_FALSE(opened.store->Flush().ok);
    EXPECT_EQ(opened.store->GetInt("coins", 0), 2);
    opened.store.reset();

    locked.Restore();
    EXPECT_EQ(ReadBytes(SaveDb()), bytes);
    EXPECT_TRUE(MovedAsideFiles(dir.Path()).empty());
}

// Not even SQLite's lock file can be made there, yet the player's progress shows; saving is
// refused once at the start, not at every flush.
TEST_F(SaveRecoveryTest, AReadOnlyDirectoryShowsTheSaveButSavesNothing) {
    {
        OpenResult opened = KeyValueStore::Open(dir.Path());
        opened.store->SetInt("coins", 70);
        opened.store->SetString("currentSkin", "tux");
    }
    const std::string before = ReadBytes(SaveDb());
    Unwritable locked(dir.Path());
    if (!locked.Active()) GTEST_SKIP() << locked.Why();
    {
        OpenResult opened = KeyValueStore::Open(dir.Path());
        EXPECT_EQ(opened.outcome, OpenOutcome::ReadOnly) << opened.error;
        EXPECT_FALSE(opened.store->CanSave());
        EXPECT_EQ(opened.store->GetInt("coins", 0), 70);
        EXPECT_EQ(opened.store->GetString("currentSkin", ""), "tux");
        EXPECT_NE(opened.error.find(SaveDb().string()), std::string::npos) << opened.error;
        EXPECT_NE(opened.error.find(dir.Path().string() + " is not writable"), std::string::npos) << opened.error;
        EXPECT_EQ(log.Messages(LogLevel::Warning).size(), 1u);
        opened.store->SetInt("coins", 71);
        // Two attempts, because the warning count checked after this block must still be 1.
        for (int attempt = 0; attempt < 2; ++attempt) {
            FlushResult flushed = opened.store->Flush();
            EXPECT_FALSE(flushed.ok);
            EXPECT_NE(flushed.error.find(SaveDb().string()), std::string::npos) << flushed.error;
        }
        EXPECT_TRUE(opened.store->HasPendingChanges());
        EXPECT_EQ(opened.store->GetInt("coins", 0), 71);
    }
    EXPECT_EQ(log.Messages(LogLevel::Warning).size(), 1u);
    EXPECT_TRUE(log.Messages(LogLevel::Error).empty());
    locked.Restore();
    EXPECT_EQ(ReadBytes(SaveDb()), before);
    OpenResult opened = KeyValueStore::Open(dir.Path());
    EXPECT_TRUE(opened.Ok()) << opened.error;
    // The 71 was only ever in memory, so the saved 70 is back.
    EXPECT_EQ(opened.store->GetInt("coins", 0), 70);
}

// A write-protected save still loads; every flush fails and keeps the changes pending.
TEST_F(SaveRecoveryTest, AReadOnlySaveFileLoadsButFailsEveryFlush) {
    {
        OpenResult opened = KeyValueStore::Open(dir.Path());
        opened.store->SetInt("coins", 20);
    }
    const std::string before = ReadBytes(SaveDb());
    // Only the file is locked here; its directory stays writable, unlike in the test above.
    Unwritable locked(SaveDb());
    if (!locked.Active()) GTEST_SKIP() << locked.Why();
    {
        OpenResult opened = KeyValueStore::Open(dir.Path());
        EXPECT_EQ(opened.outcome, OpenOutcome::ReadOnly) << opened.error;
        EXPECT_EQ(opened.store->GetInt("coins", 0), 20);
        EXPECT_TRUE(log.Contains("read-only", LogLevel::Warning));
        opened.store->SetInt("coins", 21);
        for (int attempt = 0; attempt < 2; ++attempt) {
            FlushResult flushed = opened.store->Flush();
            EXPECT_FALSE(flushed.ok);
            EXPECT_NE(flushed.error.find(SaveDb().string()), std::string::npos) << flushed.error;
            EXPECT_TRUE(opened.store->HasPendingChanges());
        }
        EXPECT_EQ(opened.store->GetInt("coins", 0), 21);
    }
    locked.Restore();
    EXPECT_EQ(ReadBytes(SaveDb()), before);
}

} // namespace
} // namespace lurch::engine::storage::test
