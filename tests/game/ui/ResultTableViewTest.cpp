// The result table: the ranking (finishers, then "?" for runners still on their way, then the
// knocked out, latest first), the reward paid and flushed at once, the double reward, the
// level record that only rises, the finish report, the scroll to the player's row, and a
// scene whose rewards do not cover every place.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/race/Bottles.h"
#include "tests/game/ui/RaceEndFixture.h"

namespace lurch::game::ui::test {
namespace {

// One entry per place, read at place - 1, so third place pays REWARDS[2] = 40. Six entries match
// the six runners the fixture creates.
const std::vector<int> REWARDS = {100, 60, 40, 20, 10, 5};

class ResultTableTest : public RaceEndFixture {
protected:
    ResultTableTest() {
        // The player is created before the bots, so he is the first entry of race->allPlayers; the
        // last test relies on this when it erases begin().
        you = &Runner("You", true);
        // The order matters: runners still on their way have no ranking of their own, and the
        // expected "?" rows list them in this order.
        for (const char* name : {"Ann", "Bob", "Cid", "Dan", "Eve"}) bots.push_back(&Runner(name));
        race->currentLevelId = 12;
        // The 12 agrees with currentLevelId and with the key that Record() reads, and the 3 is
        // what the finish report must give as location_id.
        race->currentLevel = {12, 0, 3, 1};
        race->gameTimer = 41.5f;
    }
    // Returns null for an unknown name, and the callers push the result unchecked, so a name must
    // belong to the player or to a bot already in bots.
    Player* Named(const std::string& name) {
        if (name == "You") return you;
        for (Player* bot : bots)
            if (bot->playerName == name) return bot;
        return nullptr;
    }
    // Appends in order of arrival, the first name being the winner. It does not clear the list, so
    // tests that loop over cases clear it themselves.
    void Finished(std::initializer_list<const char*> names) {
        for (const char* n : names) race->finishedPlayers.push_back(Named(n));
    }
    void KnockedOut(std::initializer_list<const char*> names) {
        for (const char* n : names) race->knockedOutPlayers.push_back(Named(n));
    }
    // A missing record reads as 0 here, so a test that must tell "none" from a stored value asks
    // Prefs::HasKey instead.
    int Record() const { return Prefs::GetInt(race::Bottles::LevelRecordKey(12), 0); }

    Player* you = nullptr;
    std::vector<Player*> bots;
};

// Calls CalculateResults directly, so the ranking is checked without Show and its scroll.
TEST_F(ResultTableTest, RanksFinishersThenRunnersOnTheirWayThenTheKnockedOutLatestFirst) {
    struct Case {
        const char* what;
        std::vector<const char*> finished, knocked;
        std::vector<Row> rows;
        // Counted from 1. Runners on their way show "?" but still take up places.
        int place;
    };
    // In the first case two finishers hold places 1 and 2, Ann and Eve take up 3 and 4 unnumbered,
    // and the knocked out get 5 and 6 with Dan, the later one, ahead. In the last case Ann counts
    // only as a finisher, so three runners on their way fill 3 to 5 and Bob is sixth.
    const Case cases[] = {
        {"the player second, two on their way, two knocked out",
         {"Bob", "You"}, {"Cid", "Dan"},
         {{"1", "Bob", false}, {"2", "You", true}, {"?", "Ann", false}, {"?", "Eve", false},
          {"5", "Dan", false}, {"6", "Cid", false}},
         2},
        {"nobody finished: the knocked-out player after everyone on the way",
         {}, {"Ann", "You"},
         {{"?", "Bob", false}, {"?", "Cid", false}, {"?", "Dan", false}, {"?", "Eve", false},
          {"5", "You", true}, {"6", "Ann", false}},
         5},
        {"knocked out last, behind two finishers: still a bottle-earning place",
         {"Ann", "Bob"}, {"Cid", "Dan", "Eve", "You"},
         {{"1", "Ann", false}, {"2", "Bob", false}, {"3", "You", true}, {"4", "Eve", false},
          {"5", "Dan", false}, {"6", "Cid", false}},
         3},
        {"a runner in both lists is ranked once, at his first place",
         {"Ann", "You"}, {"Ann", "Bob"},
         {{"1", "Ann", false}, {"2", "You", true}, {"?", "Cid", false}, {"?", "Dan", false}, {"?", "Eve", false},
          {"6", "Bob", false}},
         2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        race->finishedPlayers.clear();
        race->knockedOutPlayers.clear();
        for (const char* n : c.finished) race->finishedPlayers.push_back(Named(n));
        for (const char* n : c.knocked) race->knockedOutPlayers.push_back(Named(n));
        ResultTableView& table = Table(REWARDS);
        Frames(1);
        table.CalculateResults();
        EXPECT_EQ(Rows(table), c.rows);
        EXPECT_EQ(table.playerPlace, c.place);
        // Place 5, for example, reads REWARDS[4], which is 10.
        EXPECT_EQ(table.currentReward, REWARDS[std::size_t(c.place - 1)]);
        EXPECT_EQ(table.coinsText->text, std::to_string(table.currentReward));
        ASSERT_TRUE(table.playerItem);
        EXPECT_EQ(table.playerItem->playerNameText->text, "You");
        // The rows run through the knocked out from last to first, so an unchanged front shows
        // that the race's list was not reversed in place. The guard is there because front() on an
        // empty vector is undefined.
        if (!c.knocked.empty()) {
            EXPECT_EQ(race->knockedOutPlayers.front(), Named(c.knocked.front())) << "the race's own list keeps its order";
        }
        // Each case builds its own table, so the old one is destroyed and a frame run before the
        // next begins.
        runtime.Destroy(&table.GetSceneObject());
        Frames(1);
    }
}

TEST_F(ResultTableTest, TheRewardIsOnDiskAtOnceAndTheDoubleRewardPaysItOnceMore) {
    Prefs::SetInt("coins", 250);
    // Flushes the starting balance, so that the later checks for pending changes speak only of
    // what the table wrote.
    ASSERT_TRUE(Prefs::Save());
    Finished({"Ann", "Bob", "You"});
    ResultTableView& table = Table(REWARDS);
    Frames(1);
    table.Show();
    // Third place pays 40 on top of the 250.
    EXPECT_EQ(Coins(), 290);
    EXPECT_FALSE(store->HasPendingChanges()) << "coins and record flushed, nothing left for later";

    // Pays the same 40 a second time, 290 + 40 = 330, while currentReward and its label show the
    // sum of both payments, 80.
    table.GetX2();
    EXPECT_EQ(Coins(), 330);
    EXPECT_EQ(table.currentReward, 80);
    EXPECT_EQ(table.coinsText->text, "80");
    EXPECT_FALSE(table.buttonX2->ActiveSelf()) << "the control is taken away";
    EXPECT_FALSE(store->HasPendingChanges());

    table.Show();
    EXPECT_EQ(Coins(), 330) << "a second showing pays nothing";
    EXPECT_EQ(Rows(table).size(), 6u) << "nor builds the rows again";
}

TEST_F(ResultTableTest, TheLevelRecordOnlyRises) {
    struct Case {
        int stored; // -1: no record yet
        std::vector<const char*> finished;
        // The record after the results, where -1 means that the key must still be absent.
        int expected;
    };
    const Case cases[] = {
        {-1, {"You"}, 3},            // first place: three bottles
        {-1, {"Ann", "You"}, 2},
        {2, {"Ann", "Bob", "You"}, 2}, // a third place does not lower a record of 2
        {1, {"Ann", "You"}, 2},
        {3, {"Ann", "Bob", "Cid", "You"}, 3},
        {-1, {"Ann", "Bob", "Cid", "You"}, -1}, // fourth: nothing is written
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("stored " + std::to_string(c.stored) + ", place " + std::to_string(c.finished.size()));
        const std::string key = race::Bottles::LevelRecordKey(12);
        // Clears what the previous case wrote; without this a case marked -1 would start with an
        // old record.
        Prefs::DeleteKey(key);
        if (c.stored >= 0) Prefs::SetInt(key, c.stored);
        race->finishedPlayers.clear();
        for (const char* n : c.finished) race->finishedPlayers.push_back(Named(n));
        ResultTableView& table = Table(REWARDS);
        // The record is written by the calculation itself; Show is not needed for it.
        table.CalculateResults();
        // Tested apart from the value, because Record() would give 0 for a missing key and hide
        // the difference.
        EXPECT_EQ(Prefs::HasKey(key), c.expected >= 0);
        if (c.expected >= 0) {
            EXPECT_EQ(Record(), c.expected);
        }
        runtime.Destroy(&table.GetSceneObject());
        Frames(1);
    }
}

TEST_F(ResultTableTest, ReportsTheFinishOnceAfterTheCoinsAndTheRecordAreStored) {
    Finished({"Ann", "You"});
    ResultTableView& table = Table(REWARDS);
    Frames(1);
    table.Show();
    // The second call must add no event, which the count of one below checks.
    table.Show();
    ASSERT_EQ(analytics.events.size(), 1u);
    const RecordingAnalytics::Event& e = analytics.events[0];
    EXPECT_EQ(e.name, "match_finish");
    ASSERT_EQ(e.params.size(), 4u);
    EXPECT_EQ(e.params[0].key, "result");
    // The result is the player's place, second behind Ann. std::get throws if the variant holds
    // another type, so these lines pin down the parameter types as well as the values.
    EXPECT_EQ(std::get<std::int32_t>(e.params[0].value), 2);
    EXPECT_EQ(e.params[1].key, "time");
    EXPECT_FLOAT_EQ(std::get<float>(e.params[1].value), 41.5f);
    EXPECT_EQ(e.params[2].key, "level_id");
    EXPECT_EQ(std::get<std::int32_t>(e.params[2].value), 12);
    EXPECT_EQ(e.params[3].key, "location_id");
    EXPECT_EQ(std::get<std::int32_t>(e.params[3].value), 3);
    EXPECT_TRUE(e.sentRightAfter);
}

TEST_F(ResultTableTest, ShowScrollsThePlayersRowIntoViewThreeFramesLaterEveryTime) {
    // With these four there are ten runners, one for each of the ten rewards below. They must be
    // in bots before Named can find them.
    for (const char* name : {"Fay", "Gus", "Hal", "Ivy"}) bots.push_back(&Runner(name));
    ResultTableView& table = Table({100, 90, 80, 70, 60, 50, 40, 30, 20, 10});
    // The canvases are updated first, so the corners reflect the current scroll position and not
    // an earlier layout.
    auto rowCorners = [&](int index, Vec2 (&corners)[4]) {
        engine::ui::Canvas::ForceUpdateCanvases();
        table.itemsContainer->GetTransform().GetChild(index).GetSceneObject().GetComponent<RectTransform>()->GetWorldCorners(
            corners);
    };
    auto inView = [&](int index) {
        Vec2 row[4], view[4];
        rowCorners(index, row);
        table.scrollRect->GetComponent<RectTransform>()->GetWorldCorners(view);
        // Corner 0 is at the bottom and corner 1 at the top. The whole row must lie inside the
        // view, with half a unit allowed for rounding.
        return row[0].y >= view[0].y - 0.5f && row[1].y <= view[1].y + 0.5f;
    };
    struct Case {
        std::vector<const char*> finished;
        int place;
    };
    // Sixth: the row two above it goes to the top. Tenth: the view stops at the end of the list.
    const Case cases[] = {{{"Ann", "Bob", "Cid", "Dan", "Eve", "You"}, 6},
                          {{"Ann", "Bob", "Cid", "Dan", "Eve", "Fay", "Gus", "Hal", "Ivy", "You"}, 10}};
    for (const Case& c : cases) {
        SCOPED_TRACE("place " + std::to_string(c.place));
        race->finishedPlayers.clear();
        for (const char* n : c.finished) race->finishedPlayers.push_back(Named(n));
        // The same table serves both cases. Unless this flag is cleared, Show would neither rank
        // the runners nor build rows again.
        table.resultsCalculated = false;
        table.playerPlace = 0;
        // Works on a copy of the child list, since destroying rows changes the container's
        // children. The rows must be gone before Show, because the test finds the player's row by
        // its index.
        const std::vector<engine::core::Transform*> rows = table.itemsContainer->GetTransform().Children();
        for (engine::core::Transform* row : rows) runtime.DestroyImmediate(&row->GetSceneObject());
        // Back to the top of the list, so that a row in view later is the work of the scroll and
        // not of the previous case.
        table.itemsContainer->anchoredPosition = Vec2(0.0f);
        Frames(1);
        table.Show();
        const int index = c.place - 1;
        // Two frames are one short of the scroll; the third, below, performs it.
        Frames(2);
        EXPECT_FALSE(inView(index)) << "below a view four rows high until the scroll";
        Frames(1);
        EXPECT_EQ(table.playerPlace, c.place);
        EXPECT_TRUE(inView(index));
        // Only the sixth place is checked for this, as the tenth is held back by the end of the
        // list.
        if (c.place == 6) {
            Vec2 above[4], view[4];
            rowCorners(index - 2, above);
            table.scrollRect->GetComponent<RectTransform>()->GetWorldCorners(view);
            EXPECT_NEAR(above[1].y, view[1].y, 0.5f) << "that row's top at the top edge";
        }

        // The rows stay as built this time, and only the scroll has to run again.
        table.itemsContainer->anchoredPosition = Vec2(0.0f);
        table.Show();
        Frames(3);
        EXPECT_TRUE(inView(index)) << "a second showing scrolls again";
    }
}

TEST_F(ResultTableTest, TooFewRewardsIsAnErrorNamingTheFieldAndPaysNothingButKeepsTheSave) {
    engine::core::LogCapture log;
    Prefs::SetInt("coins", 70);
    Prefs::SetInt(race::Bottles::LevelRecordKey(12), 1);
    ASSERT_TRUE(Prefs::Save());
    Finished({"Ann", "Bob", "Cid", "You"});
    // Two rewards for six runners: the player is fourth, so his index 3 lies past the end and the
    // reward must come out as 0.
    ResultTableView& table = Table({100, 60});
    Frames(1);
    ASSERT_EQ(Errors(log).size(), 1u) << "said when the scene starts";
    EXPECT_NE(Errors(log)[0].find("ResultTableView on 'Result Table': field 'rewards' has 2 entries for 6 runners"),
              std::string::npos)
        << Errors(log)[0];

    table.Show();
    EXPECT_EQ(table.playerPlace, 4);
    EXPECT_EQ(table.currentReward, 0);
    EXPECT_EQ(Coins(), 70) << "the balance is kept as it was";
    EXPECT_EQ(Record(), 1);
    EXPECT_EQ(Rows(table).size(), 6u) << "every runner is listed all the same";
    EXPECT_EQ(analytics.events.size(), 1u);
    EXPECT_EQ(Errors(log).size(), 1u) << "not said again";
}

TEST_F(ResultTableTest, AMissingRowTemplateStillPaysTheRewardAndRaisesTheRecord) {
    engine::core::LogCapture log;
    Finished({"You"});
    ResultTableView& table = Table(REWARDS);
    // Taken away before the first frame, so the table starts without a template.
    table.itemPrefab = {};
    Frames(1);
    table.Show();
    // Runs past the third frame after Show, when the scroll is due, though there is no player's
    // row to scroll to.
    Frames(4);
    EXPECT_EQ(table.playerPlace, 1);
    EXPECT_EQ(Coins(), 100);
    EXPECT_EQ(Record(), 3);
    EXPECT_FALSE(table.playerItem);
    ASSERT_EQ(Errors(log).size(), 1u);
    EXPECT_NE(Errors(log)[0].find("'Result Table': field 'itemPrefab' is not set"), std::string::npos) << Errors(log)[0];
}

TEST_F(ResultTableTest, WithoutThePlayerAmongTheRunnersNothingIsPaidAndTheRatingIsZero) {
    // Removes the player from the ranking only; the object itself stays in the scene.
    race->allPlayers.erase(race->allPlayers.begin());
    Finished({"Ann"});
    ResultTableView& table = Table(REWARDS);
    Frames(1);
    table.Show();
    Frames(4);
    // Place 0 means "not ranked". It has no reward entry, since place - 1 would be -1, and it is
    // also the result sent in the report.
    EXPECT_EQ(table.playerPlace, 0);
    EXPECT_EQ(Coins(), 0);
    // Asks for the key, because a record of 0 and no record look the same through Record().
    EXPECT_FALSE(Prefs::HasKey(race::Bottles::LevelRecordKey(12)));
    EXPECT_EQ(Rows(table).size(), 5u);
    ASSERT_EQ(analytics.events.size(), 1u);
    EXPECT_EQ(std::get<std::int32_t>(analytics.events[0].params[0].value), 0);
}

} // namespace
} // namespace lurch::game::ui::test
