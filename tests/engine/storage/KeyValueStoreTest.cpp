#include "engine/storage/KeyValueStore.h"

#include "engine/core/Log.h"
#include "tests/engine/storage/RawDatabase.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace lurch::engine::storage::test {
namespace {

using core::LogCapture;
using core::LogLevel;

class KeyValueStoreTest : public ::testing::Test {
protected:
    std::unique_ptr<KeyValueStore> OpenStore() {
        OpenResult opened = KeyValueStore::Open(dir.Path());
        EXPECT_TRUE(opened.Ok()) << opened.error;
        return std::move(opened.store);
    }
    std::filesystem::path SaveDb() const { return dir.Path() / KeyValueStore::FILE_NAME; }

    lurch::testing::TempDir dir;
    LogCapture log;
};

TEST_F(KeyValueStoreTest, ValuesSurviveARestart) {
    {
        auto store = OpenStore();
        EXPECT_FALSE(store->IsMemoryOnly());
        store->SetInt("coins", 1250);
        store->SetInt("level_record_7", -3);
        store->SetInt("big", INT64_MIN);
        store->SetString("currentSkin", "skin_04");
        store->SetString("unlockedSkins", "0,4,9");
        ASSERT_TRUE(store->Flush().ok);
    }
    auto store = OpenStore();
    EXPECT_EQ(store->GetInt("coins", 0), 1250);
    EXPECT_EQ(store->GetInt("level_record_7", 0), -3);
    EXPECT_EQ(store->GetInt("big", 0), INT64_MIN);
    EXPECT_EQ(store->GetString("currentSkin", ""), "skin_04");
    EXPECT_EQ(store->GetString("unlockedSkins", ""), "0,4,9");
    EXPECT_TRUE(store->HasKey("coins"));
    EXPECT_FALSE(store->HasKey("level_record_8"));
    EXPECT_EQ(store->GetInt("level_record_8", 42), 42);
    EXPECT_FALSE(store->HasPendingChanges());
    EXPECT_TRUE(log.Messages(LogLevel::Warning).empty());
}

TEST_F(KeyValueStoreTest, WritesAreSeenAtOnceAndReachTheFileOnFlush) {
    auto store = OpenStore();
    RawDatabase disk(SaveDb());
    store->SetInt("coins", 10);
    store->SetString("currentSkin", "a");
    EXPECT_EQ(store->GetInt("coins", 0), 10);
    EXPECT_EQ(store->GetString("currentSkin", ""), "a");
    EXPECT_TRUE(store->HasPendingChanges());
    EXPECT_EQ(disk.CountKey("coins"), 0);

    FlushResult flushed = store->Flush();
    ASSERT_TRUE(flushed.ok) << flushed.error;
    EXPECT_EQ(flushed.written, 2u);
    EXPECT_FALSE(store->HasPendingChanges());
    EXPECT_EQ(disk.CountKey("coins"), 1);
    EXPECT_EQ(disk.CountKey("currentSkin"), 1);

    // Changing a value twice before a flush writes the last one, once.
    store->SetInt("coins", 11);
    store->SetInt("coins", 12);
    flushed = store->Flush();
    EXPECT_EQ(flushed.written, 1u);
    EXPECT_EQ(disk.QueryInt("SELECT value FROM entries WHERE key = 'coins'"), 12);
    EXPECT_EQ(store->Flush().written, 0u);
}

TEST_F(KeyValueStoreTest, CleanCloseWritesUnflushedChanges) {
    {
        auto store = OpenStore();
        store->SetInt("coins", 5);
        store->SetString("currentSkin", "b");
    }
    auto store = OpenStore();
    EXPECT_EQ(store->GetInt("coins", 0), 5);
    EXPECT_EQ(store->GetString("currentSkin", ""), "b");
}

// The game can die at any frame: what was flushed must be there afterwards, and only that.
TEST_F(KeyValueStoreTest, FlushedValuesSurviveACrash) {
    EXPECT_EXIT(
        {
            OpenResult opened = KeyValueStore::Open(dir.Path());
            opened.store->SetInt("coins", 77);
            bool ok = opened.store->Flush().ok;
            opened.store->SetInt("unflushed", 1);
            std::_Exit(ok && opened.Ok() ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
    auto store = OpenStore();
    EXPECT_EQ(store->GetInt("coins", 0), 77);
    EXPECT_FALSE(store->HasKey("unflushed"));
}

TEST_F(KeyValueStoreTest, ReadingAKeyAsTheOtherTypeGivesTheDefault) {
    {
        auto store = OpenStore();
        store->SetInt("number", 42);
        store->SetString("digits", "42");
        store->SetInt("changed", 1);
        store->SetString("changed", "now text");
    }
    auto store = OpenStore();
    EXPECT_EQ(store->GetString("number", "dflt"), "dflt");
    EXPECT_EQ(store->GetInt("digits", -1), -1);
    EXPECT_EQ(store->GetInt("changed", -1), -1);
    EXPECT_EQ(store->GetString("changed", ""), "now text");
    EXPECT_TRUE(store->HasKey("number"));
    EXPECT_TRUE(store->HasKey("digits"));
}

TEST_F(KeyValueStoreTest, DeletionsPersist) {
    {
        auto store = OpenStore();
        store->SetInt("a", 1);
        store->SetInt("b", 2);
        store->SetInt("c", 3);
        ASSERT_TRUE(store->Flush().ok);
        store->DeleteKey("b");
        EXPECT_FALSE(store->HasKey("b"));
        EXPECT_EQ(store->GetInt("b", -1), -1);
    }
    {
        auto store = OpenStore();
        EXPECT_TRUE(store->HasKey("a"));
        EXPECT_FALSE(store->HasKey("b"));
        store->DeleteAll();
        store->SetInt("after", 9);
        EXPECT_FALSE(store->HasKey("a"));
        ASSERT_TRUE(store->Flush().ok);
    }
    auto store = OpenStore();
    EXPECT_FALSE(store->HasKey("a"));
    EXPECT_FALSE(store->HasKey("c"));
    EXPECT_EQ(store->GetInt("after", 0), 9);
}

TEST_F(KeyValueStoreTest, AwkwardKeysAndValuesRoundTrip) {
    const std::vector<std::string> texts = {
        "it's",
        "say \"hi\"",
        "'); DROP TABLE entries; --",
        "a;b;c",
        "x' OR '1'='1",
        "%_\\ LIKE escapes",
        "Ünïcödé 日本語 🍺 עברית",
        " leading and trailing ",
        "line\nbreak\ttab",
        "",
        "?1 :name @p $v",
    };
    const std::string longText(3 * 1024 * 1024 + 17, 'q');
    const std::string longKey(10000, 'k');
    {
        auto store = OpenStore();
        for (size_t i = 0; i < texts.size(); ++i) {
            store->SetString(texts[i], texts[(i + 1) % texts.size()]);
            store->SetInt("int:" + texts[i], std::int64_t(i));
        }
        store->SetString("long", longText);
        store->SetInt(longKey, 3);
        FlushResult flushed = store->Flush();
        ASSERT_TRUE(flushed.ok) << flushed.error;
    }
    auto store = OpenStore();
    for (size_t i = 0; i < texts.size(); ++i) {
        EXPECT_EQ(store->GetString(texts[i], "<missing>"), texts[(i + 1) % texts.size()]) << "key: " << texts[i];
        EXPECT_EQ(store->GetInt("int:" + texts[i], -1), std::int64_t(i)) << "key: " << texts[i];
    }
    EXPECT_EQ(store->GetString("long", ""), longText);
    EXPECT_EQ(store->GetInt(longKey, 0), 3);
    EXPECT_EQ(RawDatabase(SaveDb()).QueryInt("SELECT count(*) FROM entries"), std::int64_t(2 * texts.size() + 2));
}

// A flush is one transaction: when any write in it fails, none of it reaches the file, and all of
// it is still pending for the next flush.
TEST_F(KeyValueStoreTest, AFlushFailingHalfwayWritesNothingAndKeepsEverything) {
    auto store = OpenStore();
    store->SetInt("kept", 1);
    ASSERT_TRUE(store->Flush().ok);

    RawDatabase disk(SaveDb());
    disk.Exec("CREATE TRIGGER refuse BEFORE INSERT ON entries WHEN NEW.key = 'm_poison'"
              " BEGIN SELECT RAISE(ABORT, 'refused by test trigger'); END");
    store->DeleteKey("kept");
    store->SetInt("a_first", 1);
    store->SetString("m_poison", "x");
    store->SetInt("z_last", 3);

    FlushResult failed = store->Flush();
    EXPECT_FALSE(failed.ok);
    EXPECT_NE(failed.error.find(SaveDb().string()), std::string::npos) << failed.error;
    EXPECT_NE(failed.error.find("refused by test trigger"), std::string::npos) << failed.error;
    EXPECT_TRUE(log.Contains("refused by test trigger", LogLevel::Error));
    EXPECT_EQ(disk.CountKey("kept"), 1);
    EXPECT_EQ(disk.CountKey("a_first"), 0);
    EXPECT_EQ(disk.CountKey("z_last"), 0);
    EXPECT_TRUE(store->HasPendingChanges());
    EXPECT_EQ(store->GetInt("a_first", 0), 1);

    disk.Exec("DROP TRIGGER refuse");
    FlushResult retried = store->Flush();
    ASSERT_TRUE(retried.ok) << retried.error;
    EXPECT_EQ(retried.written, 4u);
    EXPECT_EQ(disk.CountKey("kept"), 0);
    EXPECT_EQ(disk.CountKey("a_first"), 1);
    EXPECT_EQ(disk.CountKey("m_poison"), 1);
    EXPECT_EQ(disk.CountKey("z_last"), 1);
}

// Another writer holding the file (a second copy of the game) makes the flush fail; nothing is lost
// and the next flush goes through, a pending DeleteAll included.
TEST_F(KeyValueStoreTest, AFlushBlockedByAnotherWriterSucceedsLater) {
    {
        auto store = OpenStore();
        store->SetInt("old", 1);
    }
    auto store = OpenStore();
    store->DeleteAll();
    store->SetInt("coins", 300);
    {
        RawDatabase other(SaveDb());
        other.Exec("BEGIN IMMEDIATE");
        FlushResult failed = store->Flush();
        EXPECT_FALSE(failed.ok);
        EXPECT_NE(failed.error.find(SaveDb().string()), std::string::npos) << failed.error;
        EXPECT_NE(failed.error.find("locked"), std::string::npos) << failed.error;
        EXPECT_TRUE(store->HasPendingChanges());
        EXPECT_EQ(store->GetInt("coins", 0), 300);
        other.Exec("ROLLBACK");
    }
    FlushResult retried = store->Flush();
    ASSERT_TRUE(retried.ok) << retried.error;
    store.reset();

    store = OpenStore();
    EXPECT_FALSE(store->HasKey("old"));
    EXPECT_EQ(store->GetInt("coins", 0), 300);
}

// Rows this build does not understand are reported and kept in the file, not dropped.
TEST_F(KeyValueStoreTest, UnknownRowsAreSkippedWithAnErrorAndKeptInTheFile) {
    {
        auto store = OpenStore();
        store->SetInt("coins", 8);
    }
    {
        RawDatabase disk(SaveDb());
        disk.Exec("INSERT INTO entries (key, kind, value) VALUES ('future_kind', 7, 'x'), ('wrong_type', 1, 'text')");
    }
    auto store = OpenStore();
    EXPECT_EQ(store->GetInt("coins", 0), 8);
    EXPECT_FALSE(store->HasKey("future_kind"));
    EXPECT_FALSE(store->HasKey("wrong_type"));
    EXPECT_TRUE(log.Contains("\"future_kind\"", LogLevel::Error));
    EXPECT_TRUE(log.Contains("\"wrong_type\"", LogLevel::Error));
    EXPECT_TRUE(log.Contains(SaveDb().string(), LogLevel::Error));

    store->SetInt("coins", 9);
    ASSERT_TRUE(store->Flush().ok);
    RawDatabase disk(SaveDb());
    EXPECT_EQ(disk.CountKey("future_kind"), 1);
    EXPECT_EQ(disk.CountKey("wrong_type"), 1);
}

TEST_F(KeyValueStoreTest, TheFileUsesWalAndCarriesASchemaVersion) {
    OpenStore();
    RawDatabase disk(SaveDb());
    EXPECT_EQ(disk.QueryInt("PRAGMA user_version"), 1);
    EXPECT_EQ(disk.QueryInt("SELECT count(*) FROM pragma_journal_mode WHERE journal_mode = 'wal'"), 1);
}

} // namespace
} // namespace lurch::engine::storage::test
