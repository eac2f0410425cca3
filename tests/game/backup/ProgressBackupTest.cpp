// The backup code: what it carries comes back exactly, every single changed or missing letter
// is refused, values no player can have earned are refused, and a restore makes the store's
// progress the code's while leaving everything else alone.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/storage/KeyValueStore.h"
#include "game/backup/ProgressBackup.h"
#include "game/race/Bottles.h"
#include "tests/support/TempDir.h"

namespace lurch::game::backup {
namespace {

using engine::storage::StoredValue;
using engine::storage::ValueKind;

// These two helpers leave the half of the value that the kind does not use at zero or empty, so
// entries compare equal to the ones read back.
ProgressEntry Int(std::string key, std::int64_t v) { return {std::move(key), StoredValue{ValueKind::Int, v, {}}}; }
ProgressEntry Text(std::string key, std::string v) { return {std::move(key), StoredValue{ValueKind::String, 0, std::move(v)}}; }

// Kept in the text order of the keys, which puts level_record_12 before level_record_2. Collect is
// compared with this whole list, order included, so a new entry must go in its sorted place. The
// last value mixes quotes, separators, double spaces and a two-byte letter to show that text is
// carried byte for byte.
const std::vector<ProgressEntry> PROGRESS = {
    Int("coins", 1250),
    Text("currentSkin", "cowboy"),
    Int("level_record_1", 3),
    Int("level_record_12", 1),
    Int("level_record_2", 2),
    Int("slowDownTutorialViewIsShowed", 1),
    Int("tapToRunTutorialViewIsShowed", 1),
    Text("unlockedSkins", "default, cowboy,  \"santa\";bear=1 \xC3\xA9"),
};

TEST(ProgressBackup, WhatACodeCarriesComesBackExactlyAndSloppyTypingIsForgiven) {
    const std::string code = ProgressBackup::Write(PROGRESS);
    EXPECT_TRUE(code.starts_with("LW1-")) << code;
    EXPECT_LT(code.size(), 200u) << code;
    for (const std::string& typed : {code, std::string(" ") + code + "\n"}) {
        ReadBackup read = ProgressBackup::Read(typed);
        ASSERT_TRUE(read.Ok()) << read.error;
        EXPECT_EQ(read.entries, PROGRESS);
    }
    std::string lower = code, spaced;
    // The cast matters because tolower is undefined for negative values, which a plain char can
    // hold.
    for (char& c : lower) c = char(std::tolower(static_cast<unsigned char>(c)));
    for (char c : code) spaced += (c == '-') ? ' ' : c;
    EXPECT_TRUE(ProgressBackup::Read(lower).Ok());
    EXPECT_TRUE(ProgressBackup::Read(spaced).Ok());
    // Having nothing to carry is not a fault: the code for no entries reads back as Ok. An empty
    // list therefore does not mean a refusal; only Ok() tells the two apart.
    ReadBackup empty = ProgressBackup::Read(ProgressBackup::Write({}));
    EXPECT_TRUE(empty.Ok()) << empty.error;
    EXPECT_TRUE(empty.entries.empty());
}

TEST(ProgressBackup, EveryChangedOrMissingLetterIsRefused) {
    const std::string code = ProgressBackup::Write(PROGRESS);
    const std::string alphabet = "0123456789ABCDEFGHJKMNPQRSTVWXYZ";
    // Starts at 4 to pass over the LW1- prefix. Dashes are skipped too, since they only separate
    // groups.
    for (std::size_t i = 4; i < code.size(); ++i) {
        if (code[i] == '-') continue;
        std::string changed = code;
        // Moving 7 places round the 32 letters gives a different letter that is still in the
        // alphabet: 0 becomes 7, and Z, at 31, wraps to 6. The refusal must then come from the
        // code's contents and not from an unknown letter.
        changed[i] = alphabet[(alphabet.find(code[i]) + 7) % alphabet.size()];
        EXPECT_FALSE(ProgressBackup::Read(changed).Ok()) << "letter " << i << " changed";
        std::string missing = code;
        missing.erase(i, 1);
        EXPECT_FALSE(ProgressBackup::Read(missing).Ok()) << "letter " << i << " left out";
    }
    // Begins with the empty string and ends one letter short of the full code.
    for (std::size_t cut = 0; cut < code.size(); ++cut)
        EXPECT_FALSE(ProgressBackup::Read(code.substr(0, cut)).Ok()) << "cut at " << cut;
}

TEST(ProgressBackup, ForeignCodesAndImpossibleProgressAreRefusedNamingTheFault) {
    struct Case {
        std::string code;
        std::string says;
    };
    // Write encodes values without judging them, so the codes it makes here are well formed and
    // Read has to find the fault in the progress itself. The limits are tested one step over:
    // MAX_COINS + 1, MAX_TEXT + 1 and MAX_CODE + 1.
    const Case cases[] = {
        {"hello", "not a backup code"},
        {"LW2-ABCDE-12345678", "another version"},
        {"LW1-ABOOE-12345678", "letter that no code has"},
        {ProgressBackup::Write({Int("coins", -5)}), "coins"},
        {ProgressBackup::Write({Int("coins", ProgressBackup::MAX_COINS + 1)}), "coins"},
        {ProgressBackup::Write({Int("level_record_4", 4)}), "level_record_4"},
        {ProgressBackup::Write({Int("tapToRunTutorialViewIsShowed", 7)}), "tapToRunTutorialViewIsShowed"},
        {ProgressBackup::Write({Text("currentSkin", std::string(ProgressBackup::MAX_TEXT + 1, 'x'))}), "currentSkin"},
        {ProgressBackup::Write({Int("coins", 1), Int("coins", 2)}), "twice"},
        {std::string(ProgressBackup::MAX_CODE + 1, 'A'), "too long"},
    };
    for (const Case& c : cases) {
        ReadBackup read = ProgressBackup::Read(c.code);
        EXPECT_FALSE(read.Ok()) << c.code;
        EXPECT_NE(read.error.find(c.says), std::string::npos) << c.code << ": " << read.error;
        // A refused code hands over nothing, not even the entries that were in order.
        EXPECT_TRUE(read.entries.empty());
    }
}

TEST(ProgressBackup, ARestoreReplacesTheProgressAndLeavesTheRestAlone) {
    // Declared before the store, so the directory goes last, after the store in it is closed.
    lurch::testing::TempDir dir;
    std::unique_ptr<engine::storage::KeyValueStore> store = engine::storage::KeyValueStore::Open(dir.Path()).store;
    store->SetInt("coins", 7);
    store->SetInt(race::Bottles::LevelRecordKey(30), 3); // not in the code: removed
    store->SetString("musicVolume", "0.4");               // not progress: kept
    EXPECT_TRUE(ProgressBackup::IsProgressKey(race::Bottles::LevelRecordKey(30)));
    EXPECT_FALSE(ProgressBackup::IsProgressKey("musicVolume"));
    // The prefix alone names no level, so it does not count as progress.
    EXPECT_FALSE(ProgressBackup::IsProgressKey("level_record_"));

    ProgressBackup::Apply(*store, PROGRESS);
    ASSERT_TRUE(store->Flush().Ok());
    // The second store is opened before the assignment lets go of the first, so what it reads must
    // already have been on disk after Flush.
    store = engine::storage::KeyValueStore::Open(dir.Path()).store;
    EXPECT_EQ(ProgressBackup::Collect(*store), PROGRESS);
    EXPECT_EQ(store->GetString("musicVolume", ""), "0.4");
    EXPECT_FALSE(store->HasKey(race::Bottles::LevelRecordKey(30)));
    // The same progress gives the same code again after a trip through the store.
    EXPECT_EQ(ProgressBackup::Write(ProgressBackup::Collect(*store)), ProgressBackup::Write(PROGRESS));
}

} // namespace
} // namespace lurch::game::backup
