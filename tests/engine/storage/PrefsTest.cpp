#include "engine/storage/Prefs.h"

#include "engine/storage/KeyValueStore.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <climits>

namespace lurch::engine::storage::test {
namespace {

TEST(PrefsTest, WritesReachTheAttachedStoreAndTheDiskOnSave) {
    lurch::testing::TempDir dir;
    {
        OpenResult opened = KeyValueStore::Open(dir.Path());
        ASSERT_TRUE(opened.Ok()) << opened.error;
        Prefs::Attach(opened.store.get());
        Prefs::SetInt("coins", 40);
        Prefs::SetString("currentSkin", "3");
        EXPECT_TRUE(Prefs::Save());
        EXPECT_FALSE(opened.store->HasPendingChanges());
        Prefs::Attach(nullptr);
    }
    OpenResult reopened = KeyValueStore::Open(dir.Path());
    EXPECT_EQ(reopened.store->GetInt("coins", 0), 40);
    EXPECT_EQ(reopened.store->GetString("currentSkin", ""), "3");
}

TEST(PrefsTest, WithoutAStoreAMemoryStoreStandsInAndWideIntsReadAsTheDefault) {
    Prefs::Attach(nullptr);
    EXPECT_TRUE(Prefs::Store().IsMemoryOnly());
    EXPECT_FALSE(Prefs::HasKey("nothing"));
    EXPECT_EQ(Prefs::GetInt("nothing", 7), 7);
    Prefs::SetInt("x", 5);
    EXPECT_EQ(Prefs::GetInt("x"), 5);
    Prefs::Store().SetInt("wide", int64_t(INT_MAX) + 1);
    EXPECT_EQ(Prefs::GetInt("wide", -1), -1);
    Prefs::DeleteKey("x");
    EXPECT_FALSE(Prefs::HasKey("x"));
}

} // namespace
} // namespace lurch::engine::storage::test
