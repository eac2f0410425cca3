/*
 * Pins down the text format of the tuning tables by setting them on a store and reading back the
 * parsed lists. A setter keeps the text, parses it into a class-wide list and then makes the
 * instance's copy; levels and barriers also raise an event and log a line. Tests go through Set to
 * collect a failure as a pass would, or call the setter directly, in which case the failure is
 * logged. The last two tests cover lookups in finished lists.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "game/tuning/TuningFailure.h"
#include "tests/game/tuning/TuningFixture.h"

using namespace lurch::game::tuning;
using lurch::engine::core::LogCapture;
using lurch::engine::core::LogLevel;
using Levels = std::vector<Level>;

namespace {

class TableFormat : public lurch::testing::TuningFixture {
protected:
    // Sets the value as the binder does, collecting a failure the way a pass would.
    std::optional<std::string> Set(const char* property, Text text) {
        // Has to exist before the member is set, since it collects failures reported during its
        // lifetime, and is read before it ends.
        TuningFailure::Scope scope;
        lurch::engine::core::Value value = text ? lurch::engine::core::Value(*text) : lurch::engine::core::Value();
        // ok is expected for a table that does not parse, too: the assignment itself works, and
        // the parse failure arrives through scope.
        EXPECT_TRUE(lurch::engine::core::Reflect::SetMember(store, property, value).ok);
        return scope.Failure();
    }
};

struct LevelCase {
    const char* text;
    Levels parsed;      // the class-wide list afterwards
    bool complete;      // the copy, the event and the log line happened
    const char* failure; // a piece of the reported failure
};

TEST_F(TableFormat, LevelListSeparatorsBracketsWhiteSpaceAndFieldCounts) {
    const Levels two{{1, 0, 1, 1}, {2, 0, 1, 2}};
    // Brackets are stripped from both ends of an entry, and white space is allowed around a
    // number. A blank outside a bracket shields it: "[1,0,1,1] " ends in a blank, so the last
    // field stays "1] " and fails. Fields after the fourth are ignored, and a trailing ';' counts
    // as one more, empty entry. A failing entry keeps the levels before it.
    const LevelCase cases[] = {
        {"[1,0,1,1];[2,0,1,2]", two, true, ""},
        {"1,0,1,1;2,0,1,2", two, true, ""},
        {"[[1,0,1,1]];]2,0,1,2[", two, true, ""},
        {"[1,0,1,1];[2,0,1,2];[3,3,2,1]", {{1, 0, 1, 1}, {2, 0, 1, 2}, {3, 3, 2, 1}}, true, ""},
        {"[ 1, 0 ,1,1]", {{1, 0, 1, 1}}, true, ""},
        {"[+1,-0,1,\t1\r]", {{1, 0, 1, 1}}, true, ""},
        {"[1,0,1,1,9]", {{1, 0, 1, 1}}, true, ""},
        {"[1,0,1,1] ;[2,0,1,2]", {}, false, "entry 1 \"[1,0,1,1] \" field 4 \"1] \" is not a whole number"},
        {"[1,0,1,1]; [2,0,1,2]", {{1, 0, 1, 1}}, false, "entry 2 \" [2,0,1,2]\" field 1 \" [2\""},
        {"[1,0,1,1];\n[2,0,1,2]", {{1, 0, 1, 1}}, false, "entry 2 \"\\n[2,0,1,2]\""},
        {"[1,0,1]", {}, false, "entry 1 \"[1,0,1]\" has 3 fields; a level needs 4"},
        {"[1,0,1,1];[2,0,1,2];", two, false, "entry 3 \"\" has 1 field; a level needs 4"},
        {"", {}, false, "entry 1 \"\" has 1 field"},
        {"[1,0,1,1];[2,zero,1,2]", {{1, 0, 1, 1}}, false, "field 2 \"zero\" is not a whole number"},
        {"[1,0,1.5,1]", {}, false, "field 3 \"1.5\""},
        {"[2147483648,0,1,1]", {}, false, "field 1 \"2147483648\""},
        {"[1,0,[1],1]", {}, false, "field 3 \"[1]\""},
    };
    for (const LevelCase& c : cases) {
        lurch::testing::ResetTuningState();
        // Cleared so that the check of this copy below tells whether the current text produced it,
        // not an earlier one.
        store.parsed_levels.reset();
        int raised = 0;
        int id = store.onLevelsParsed.AddListener([&] { ++raised; });
        LogCapture log;
        std::optional<std::string> failure = Set("levels", c.text);
        // The listener refers to raised, which ends with this iteration, so it must be gone before
        // the next text is set.
        store.onLevelsParsed.RemoveListener(id);

        SCOPED_TRACE(c.text);
        // A failed parse leaves a list as well, though perhaps an empty one: the new list takes
        // the old one's place before the entries are read.
        ASSERT_TRUE(RemoteSettingsValues::PARSED_LEVELS);
        EXPECT_EQ(*RemoteSettingsValues::PARSED_LEVELS, c.parsed);
        EXPECT_EQ(raised, c.complete ? 1 : 0);
        EXPECT_EQ(Count(log, "LEVELS PARSED"), c.complete ? 1 : 0);
        EXPECT_EQ(bool(store.parsed_levels), c.complete);
        if (c.complete) {
            EXPECT_FALSE(failure) << *failure;
        } else {
            ASSERT_TRUE(failure);
            EXPECT_NE(failure->find("Cannot parse levels: "), std::string::npos) << *failure;
            EXPECT_NE(failure->find(c.failure), std::string::npos) << *failure;
        }
    }
}

TEST_F(TableFormat, TheSetterStoresMirrorsAndParsesTheClassWideText) {
    // One call has to fill the class-wide text, the instance's mirror and the parsed list.
    store.levels(std::string("[5,2,3,4]"));
    EXPECT_EQ(RemoteSettingsValues::LEVELS, "[5,2,3,4]");
    EXPECT_EQ(store._LEVELS, "[5,2,3,4]");
    EXPECT_EQ(store.levels(), "[5,2,3,4]");
    EXPECT_EQ(*RemoteSettingsValues::PARSED_LEVELS, (Levels{{5, 2, 3, 4}}));
    // The getter reads the class-wide field, not the mirror.
    RemoteSettingsValues::LEVELS = "changed";
    EXPECT_EQ(store.levels(), "changed");
    EXPECT_EQ(store._LEVELS, "[5,2,3,4]");
}

TEST_F(TableFormat, TheEventIsRaisedBeforeTheLogLine) {
    LogCapture log;
    // Starts true, so the test also fails if the levels event is never raised. The barriers
    // listener can only turn the flag back to true, which keeps a wrong order in either table
    // visible.
    bool loggedFirst = true;
    store.onLevelsParsed.AddListener([&] { loggedFirst = log.Contains("LEVELS PARSED"); });
    store.onBarriersParsed.AddListener([&] { loggedFirst = loggedFirst || log.Contains("BARRIERS PARSED"); });
    store.levels(std::string("1,0,1,1"));
    store.barriers(std::string("1,1"));
    EXPECT_FALSE(loggedFirst);
    EXPECT_EQ(log.Messages(), (std::vector<std::string>{"LEVELS PARSED", "BARRIERS PARSED"}));
    EXPECT_EQ(log.Records()[0].level, LogLevel::Debug);
}

TEST_F(TableFormat, AnAbsentTableStopsBeforeTheOldListIsReplaced) {
    store.levels(std::string("1,0,1,1"));
    store.barriers_14(std::string("5"));
    // Holds the list objects themselves, so the comparisons at the end test identity: a new list
    // with equal elements would fail. This is the difference from a bad entry, which does replace
    // the list.
    auto levels = RemoteSettingsValues::PARSED_LEVELS;
    auto delays = RemoteSettingsValues::PARSED_POLICEMANS;
    for (const char* property : {"levels", "levels2", "levels3", "barriers", "barriers_14"}) {
        std::optional<std::string> failure = Set(property, std::nullopt);
        ASSERT_TRUE(failure) << property;
        EXPECT_NE(failure->find(std::string("Cannot parse ") + property + ": the text is absent"), std::string::npos);
    }
    EXPECT_EQ(RemoteSettingsValues::PARSED_LEVELS, levels);
    EXPECT_EQ(RemoteSettingsValues::PARSED_POLICEMANS, delays);
}

TEST_F(TableFormat, OutsideAPassAFailureGoesStraightToTheLog) {
    LogCapture log;
    // Called without a Scope around it, so nothing collects the failure and it appears as one
    // error in the log.
    store.levels(std::string("[1,0,1]"));
    ASSERT_EQ(log.Messages(LogLevel::Error).size(), 1u);
    EXPECT_NE(log.Messages(LogLevel::Error)[0].find("has 3 fields"), std::string::npos);
}

TEST_F(TableFormat, DifficultyAndSwerveRestoreTables) {
    EXPECT_FALSE(Set("levels2", "[1,3,2,4];[2,4,1,3,99]"));
    EXPECT_EQ(*RemoteSettingsValues::PARSED_LEVELS_DIFFICULTY, (std::vector<LevelDifficulty>{{1, 3, 2, 4}, {2, 4, 1, 3}}));
    EXPECT_EQ(*store.parsed_levels_difficulty, *RemoteSettingsValues::PARSED_LEVELS_DIFFICULTY);

    // The class-wide list is rebuilt up to the failing entry and ends with one record, while the
    // instance's copy is made only after a full parse and keeps its two.
    std::optional<std::string> failure = Set("levels2", "[1,3,2,4];[2,4,1]");
    ASSERT_TRUE(failure);
    EXPECT_NE(failure->find("Cannot parse levels2: entry 2 \"[2,4,1]\" has 3 fields; a difficulty needs 4"), std::string::npos);
    EXPECT_EQ(*RemoteSettingsValues::PARSED_LEVELS_DIFFICULTY, (std::vector<LevelDifficulty>{{1, 3, 2, 4}}));
    // The copy stays from the last parse that got through.
    EXPECT_EQ(store.parsed_levels_difficulty->size(), 2u);

    {
        LogCapture log;
        EXPECT_FALSE(Set("levels3", "[4,x];[2.5, 0.5 ];[1,2,3]"));
        // The unreadable field keeps its fallback, and says so.
        EXPECT_EQ(log.Messages(LogLevel::Warning),
                  std::vector<std::string>{"levels3 entry 1 \"[4,x]\" field 2 \"x\" is not a number; it reads as 1"});
    }
    EXPECT_EQ(*RemoteSettingsValues::PARSED_LEVELS3,
              (std::vector<SwerveRestore>{{4.0f, 1.0f}, {2.5f, 0.5f}, {1.0f, 2.0f}}));
    // A field that is missing stops the parse, unlike the unreadable "x" above, which reads as 1.
    failure = Set("levels3", "[4,1];[3]");
    ASSERT_TRUE(failure);
    EXPECT_NE(failure->find("Cannot parse levels3: entry 2 \"[3]\" has 1 field; a swerve restore needs 2"), std::string::npos);
    EXPECT_EQ(*RemoteSettingsValues::PARSED_LEVELS3, (std::vector<SwerveRestore>{{4.0f, 1.0f}}));
}

TEST_F(TableFormat, BarrierTable) {
    LogCapture log;
    // The first number is the id, and any count of numbers may follow, including none. The last
    // entry shows that brackets are optional and a blank before a number is accepted.
    EXPECT_FALSE(Set("barriers", "[7];[7,1,2,3];8, 4"));
    const std::vector<Barrier> expected{{7, {}}, {7, {1, 2, 3}}, {8, {4}}};
    EXPECT_EQ(*RemoteSettingsValues::PARSED_BARRIERS, expected);
    EXPECT_EQ(*store.parsed_barriers, expected);
    EXPECT_EQ(Count(log, "BARRIERS PARSED"), 1);

    // An empty field between commas, an empty last entry and an unreadable id. None of them may
    // raise the event or log the completion line, whose count stays at the 1 from the good table
    // above.
    for (const char* bad : {"[7,1,,3]", "[7];", "[7];[x,1]"}) {
        int raised = 0;
        store.onBarriersParsed.AddListener([&] { ++raised; });
        EXPECT_TRUE(Set("barriers", bad)) << bad;
        EXPECT_EQ(raised, 0) << bad;
        store.onBarriersParsed.RemoveAllListeners();
    }
    // The records before the failing piece stay.
    EXPECT_EQ(*RemoteSettingsValues::PARSED_BARRIERS, (std::vector<Barrier>{{7, {}}}));
    EXPECT_EQ(Count(log, "BARRIERS PARSED"), 1);
}

TEST_F(TableFormat, PolicemanDelaysNeverFailOnTheirContent) {
    struct Case {
        const char* text;
        std::vector<float> delays;
        std::vector<std::string> warnings; // one per delay that fell back to 1
    };
    // Only commas separate delays, so "12.5;4" is a single unreadable field and not two numbers.
    // An empty text is one empty field and gives one delay of 1. A plain 0 is a valid delay and
    // causes no warning.
    const Case cases[] = {
        {"", {1.0f}, {"barriers_14 entry 1 \"\" is not a number; it reads as 1"}},
        {"0,0,30", {0.0f, 0.0f, 30.0f}, {}},
        {"12.5;4,x,,7", {1.0f, 1.0f, 1.0f, 7.0f},
         {"barriers_14 entry 1 \"12.5;4\" is not a number; it reads as 1",
          "barriers_14 entry 2 \"x\" is not a number; it reads as 1", "barriers_14 entry 3 \"\" is not a number; it reads as 1"}},
        {" 3 , 4\r", {3.0f, 4.0f}, {}},
    };
    for (const Case& c : cases) {
        LogCapture log;
        EXPECT_FALSE(Set("barriers_14", c.text)) << c.text;
        EXPECT_EQ(*RemoteSettingsValues::PARSED_POLICEMANS, c.delays) << c.text;
        EXPECT_EQ(log.Messages(LogLevel::Warning), c.warnings) << c.text;
    }
}

TEST_F(TableFormat, EachParseMakesNewListsAndTheInstanceCopiesHaveTheIdentitiesGiven) {
    store.levels(std::string("1,0,1,1"));
    store.levels2(std::string("1,2,3,4"));
    store.levels3(std::string("1,2"));
    store.barriers(std::string("1,1"));
    store.barriers_14(std::string("0"));
    // These pointers keep the first lists alive, so a later list cannot reuse their address and
    // the identity checks further down stay meaningful.
    auto levels = RemoteSettingsValues::PARSED_LEVELS;
    auto difficulty = RemoteSettingsValues::PARSED_LEVELS_DIFFICULTY;
    auto restore = RemoteSettingsValues::PARSED_LEVELS3;
    auto barriers = RemoteSettingsValues::PARSED_BARRIERS;
    auto delays = RemoteSettingsValues::PARSED_POLICEMANS;

    // Second lists with the same elements...
    EXPECT_NE(store.parsed_levels, levels);
    EXPECT_EQ(*store.parsed_levels, *levels);
    EXPECT_NE(store.parsed_levels_difficulty, difficulty);
    EXPECT_NE(store.parsed_levels3, restore);
    EXPECT_NE(store.parsed_barriers, barriers);
    // ...except the delays, which are the class-wide list itself.
    EXPECT_EQ(store.parsed_policemans, delays);

    // The same text again still builds a new list. Whoever holds the old pointer keeps the old
    // list and does not see the new one.
    store.levels(std::string("1,0,1,1"));
    store.barriers_14(std::string("0"));
    EXPECT_NE(RemoteSettingsValues::PARSED_LEVELS, levels);
    EXPECT_EQ(*RemoteSettingsValues::PARSED_LEVELS, *levels);
    EXPECT_NE(RemoteSettingsValues::PARSED_POLICEMANS, delays);
    EXPECT_EQ(store.parsed_policemans, RemoteSettingsValues::PARSED_POLICEMANS);
}

TEST(LevelLookup, ByIdAndByPosition) {
    const Levels levels{{3, 0, 1, 1}, {5, 3, 2, 2}, {5, 9, 9, 9}};
    EXPECT_EQ(Level::FindLevelById(5, levels), (Level{5, 3, 2, 2})); // the first of two
    EXPECT_EQ(Level::FindLevelIdx(5, levels), 1);
    // A miss gives a default Level, so the caller has to look at its Id of 0. The index lookup
    // reports a miss as -1, because 0 is a valid position.
    EXPECT_EQ(Level::FindLevelById(4, levels), Level{});
    EXPECT_EQ(Level::FindLevelById(4, levels).Id, 0);
    EXPECT_EQ(Level::FindLevelIdx(4, levels), -1);
    EXPECT_EQ(Level::FindLevelIdx(0, levels), -1);

    // A null list is treated like one without a match.
    std::shared_ptr<Levels> absent;
    EXPECT_EQ(Level::FindLevelIdx(3, absent), -1);
    EXPECT_EQ(Level::FindLevelById(3, absent), Level{});
    EXPECT_EQ(Level::FindLevelIdx(3, std::make_shared<Levels>(levels)), 0);
}

TEST(BarrierLookup, FindsTheElementItselfOrNone) {
    auto barriers = std::make_shared<std::vector<Barrier>>(std::vector<Barrier>{{2, {1}}, {4, {2, 3}}, {4, {9}}});
    const Barrier* found = Barrier::FindBarrierById(4, barriers);
    ASSERT_NE(found, nullptr);
    // Compares addresses: the result points into the list, at the first of the two records with id
    // 4. It is therefore valid only as long as that list exists and its elements are not moved.
    EXPECT_EQ(found, &(*barriers)[1]);
    EXPECT_EQ(Barrier::FindBarrierById(7, barriers), nullptr);
    // An empty list and a null one both give nullptr, the same as an unknown id.
    EXPECT_EQ(Barrier::FindBarrierById(2, std::make_shared<std::vector<Barrier>>()), nullptr);
    EXPECT_EQ(Barrier::FindBarrierById(2, std::shared_ptr<std::vector<Barrier>>()), nullptr);
}

} // namespace
