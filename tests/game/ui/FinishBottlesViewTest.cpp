// The bottles view: the place and headline, when the next-level button is open, the bottles of
// the place one by one in game time, and the three buttons that record what the reloaded root
// scene must do.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClips.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "game/hazards/BumbScript.h"
#include "game/race/Bottles.h"
#include "game/race/LocationManager.h"
#include "game/ui/FinishBottlesView.h"
#include "tests/game/ui/RaceEndFixture.h"

namespace lurch::game::ui::test {
namespace {

using engine::core::Color;
using tuning::Level;

// Any colour other than opaque white will do here, since Lit counts only opaque white as a lit
// bottle.
const Color UNEARNED{0.2f, 0.2f, 0.2f, 0.35f};
const Color FAILED{0.9f, 0.2f, 0.1f, 1};

// Builds a bottles view on top of the race fixture, with three bottle images, their bumps and
// three button groups. Bottle records live in Prefs and the level list is class-wide, so tests
// change the view's input through Record and Levels and not through the view itself.
class FinishBottlesTest : public RaceEndFixture {
protected:
    FinishBottlesTest() {
        Runner("You", true);
        table = &Table({30, 20, 10});
        runtime.BeginBatch();
        view = &runtime.CreateObject("Finish Bottles").AddComponent<FinishBottlesView>();
        view->gameManager = race;
        view->rects = {&Panel("Bottles Panel")};
        view->playerPlaceText = &Label("Place");
        // The second line of this text is what a failed race changes, from "completed" to
        // "failed".
        view->levelCompletedLabel = &Label("Headline", "level\ncompleted");
        view->levelFailedLabelColor = FAILED;
        for (int k = 0; k < 3; ++k) {
            SceneObject& bottle = Element("Bottle " + std::to_string(k + 1));
            images[k] = &bottle.AddComponent<engine::ui::Image>();
            images[k]->color = UNEARNED;
            bumps[k] = &bottle.AddComponent<hazards::BumbScript>();
            groups[k] = &Element("Button " + std::to_string(k + 1)).AddComponent<engine::ui::CanvasGroup>();
        }
        view->bottleImg_01 = images[0], view->bottleImg_02 = images[1], view->bottleImg_03 = images[2];
        view->bottleBump_01 = bumps[0], view->bottleBump_02 = bumps[1], view->bottleBump_03 = bumps[2];
        view->toMainMenuButtonCanvasGroup = groups[0];
        view->restartLevelButtonCanvasGroup = groups[1];
        view->nextLevelButtonCanvasGroup = groups[2];
        view->audioSource = &view->GetSceneObject().AddComponent<engine::audio::AudioSource>();
        view->bottleClip = engine::audio::AudioClips::Find("synth:bottle");
        view->noBottlesClip = engine::audio::AudioClips::Find("synth:no-bottle");
        runtime.EndBatch();
        race->finishBottlesView = view;
        race->currentLevelId = 2;
        // In each entry the first number is the level id, the second the bottles needed to open it
        // and the third its location. Level 3 therefore needs three bottles and lies in location
        // 2, while the current level 2 is in location 1.
        Levels({{1, 0, 1, 1}, {2, 0, 1, 2}, {3, 3, 2, 3}, {4, 6, 2, 4}});
        Frames(1);
    }
    static void Levels(std::vector<Level> levels) {
        // The whole shared list is replaced, so a test that calls this again drops the four levels
        // set by the constructor.
        tuning::RemoteSettingsValues::PARSED_LEVELS = std::make_shared<std::vector<Level>>(std::move(levels));
    }
    // Writes the stored result of a level directly, as if that race had been run. Finishing in a
    // place does not write it in these tests, so place and record are set separately.
    static void Record(int levelId, int bottles) { Prefs::SetInt(race::Bottles::LevelRecordKey(levelId), bottles); }
    bool NextOpen() const { return groups[2]->interactable && groups[2]->alpha == 1; }
    // Which bottles are lit, as "110" for the first two.
    std::string Lit() const {
        std::string lit;
        // The comparison is exact, so a bottle still partway between the two colours would count
        // as unlit.
        for (const engine::ui::Image* image : images) lit += image->color == Color{1, 1, 1, 1} ? '1' : '0';
        return lit;
    }
    // Game-time frames of 1/8 s under a time scale of 0.5: 1/16 s of game time each.
    void GameFrames(int count) {
        // The frame length is given in real time and scaled by the runtime, so four frames make 4
        // * 1/16 = 0.25 s of game time.
        for (int i = 0; i < count; ++i) runtime.Frame(0.125);
    }

    ResultTableView* table = nullptr;
    FinishBottlesView* view = nullptr;
    engine::ui::Image* images[3] = {};
    hazards::BumbScript* bumps[3] = {};
    engine::ui::CanvasGroup* groups[3] = {};
};

TEST_F(FinishBottlesTest, TheNextLevelNeedsASuccessorItsBottlesAndABottleOnThisLevel) {
    struct Case {
        const char* what;
        int current, place;
        std::vector<std::pair<int, int>> records; // level id, bottles (this race's included)
        bool open;
        int nextId;
    };
    // The next level opens when the bottles of all levels add up to its need and this level has at
    // least one. In the second case 2 + 1 = 3 is just enough; in the fifth 3 + 3 = 6 is plenty,
    // but level 2 has none, so the button stays shut. The place itself does not decide it, as the
    // fourth case shows.
    const Case cases[] = {
        {"won: three bottles reach the next level's three", 2, 1, {{2, 3}}, true, 3},
        {"third: one bottle here, two from level 1", 2, 3, {{1, 2}, {2, 1}}, true, 3},
        {"third: one bottle is not enough for three", 2, 3, {{2, 1}}, false, 3},
        {"fourth with a bottle from an earlier race", 2, 4, {{1, 2}, {2, 1}}, true, 3},
        {"fourth without any bottle on this level", 2, 4, {{1, 3}, {3, 3}}, false, 3},
        {"the last level has no successor", 4, 1, {{4, 3}, {1, 3}}, false, 0},
        {"a level missing from the list", 9, 1, {{9, 3}}, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Records of the case before would otherwise add to this one's sum. The range runs to 9 to
        // cover the level that is not in the list.
        for (int id = 1; id <= 9; ++id) Prefs::DeleteKey(race::Bottles::LevelRecordKey(id));
        for (auto [id, bottles] : c.records) Record(id, bottles);
        race->currentLevelId = c.current;
        table->playerPlace = c.place;
        // The button starts open, so a closed one can only be the work of Show.
        groups[2]->interactable = true;
        groups[2]->alpha = 1;
        // Cleared so that the id expected below must come from this call and not from the previous
        // case.
        view->nextLevelId = 0;
        view->Show();
        EXPECT_EQ(NextOpen(), c.open);
        if (!c.open) {
            EXPECT_FLOAT_EQ(groups[2]->alpha, 0.5f) << "disabled looks half transparent";
        }
        EXPECT_EQ(view->nextLevelId, c.nextId);
        EXPECT_TRUE(groups[0]->interactable && groups[1]->interactable) << "the other two stay";
    }
}

TEST_F(FinishBottlesTest, ALevelListedTwiceCountsFromItsLastPlace) {
    // Counted from its first place, level 2 would be followed by level 3, which needs no bottles,
    // and the button would open. Counted from its last place it has no successor.
    Levels({{2, 0, 1, 1}, {3, 0, 1, 2}, {2, 0, 1, 3}});
    Record(2, 3);
    table->playerPlace = 1;
    view->Show();
    EXPECT_FALSE(NextOpen()) << "the last occurrence of level 2 ends the list";
}

TEST_F(FinishBottlesTest, ShowsThePlaceAndFailsTheHeadlineBelowThePodium) {
    table->playerPlace = 3;
    view->Show();
    EXPECT_EQ(view->playerPlaceText->text, "3");
    EXPECT_EQ(view->levelCompletedLabel->text, "level\ncompleted") << "the scene's headline";
    EXPECT_FALSE(view->rects[0]->hide);

    // Fourth is the first place that earns no bottle, so it is the boundary for the failed
    // headline.
    table->playerPlace = 4;
    view->Show();
    EXPECT_EQ(view->playerPlaceText->text, "4");
    EXPECT_EQ(view->levelCompletedLabel->text, "level\nfailed");
    EXPECT_EQ(view->levelCompletedLabel->color, FAILED);
}

TEST_F(FinishBottlesTest, TheBottlesOfThePlaceLightUpOneByOneInGameTime) {
    // At half speed a sequence that ran on real time would light its bottles twice as early and
    // miss the table below.
    engine::core::Time::SetTimeScale(0.5f);
    struct Case {
        int place;
        // Lit bottles after each game-time step of 0.25 s, up to 2.5 s.
        std::vector<std::string> lit;
    };
    // For first place the bottles appear by 0.75, 1.5 and 2.25 s, one every 0.75 s. The single
    // bottle of third place comes later, between 0.75 and 1 s.
    const Case cases[] = {
        {1, {"000", "000", "100", "100", "100", "110", "110", "110", "111", "111"}},
        {2, {"000", "000", "100", "100", "100", "110", "110", "110", "110", "110"}},
        {3, {"000", "000", "000", "100", "100", "100", "100", "100", "100", "100"}},
        {5, {"000", "000", "000", "000", "000", "000", "000", "000", "000", "000"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("place " + std::to_string(c.place));
        // The view leaves earned bottles white, so they are dimmed again before the next place is
        // tried.
        for (engine::ui::Image* image : images) image->color = UNEARNED;
        table->playerPlace = c.place;
        // OnShow starts the bottle sequence directly, without waiting for a panel to slide in. The
        // longest sequence is done by 2.25 s, inside the 2.5 s watched, so none runs on into the
        // next case.
        view->OnShow();
        std::vector<std::string> lit;
        for (int step = 0; step < 10; ++step) {
            GameFrames(4);
            lit.push_back(Lit());
        }
        EXPECT_EQ(lit, c.lit);
    }
}

TEST_F(FinishBottlesTest, EachBottleRingsAndBumpsAndNoBottleRingsTheOtherSound) {
    table->playerPlace = 2;
    view->OnShow();
    // The first bottle is due by 0.75 s and the second not before 1.25 s, so at 0.8 s exactly one
    // has rung.
    Seconds(0.8);
    EXPECT_EQ(view->audioSource->clip, view->bottleClip);
    // A bump timer of 1 means at rest, and a value below 1 means the pulse is still running.
    EXPECT_LT(bumps[0]->bumbTimer, 1) << "the first bottle's pulse runs";
    EXPECT_FLOAT_EQ(bumps[1]->bumbTimer, 1) << "the second is still at rest";
    Seconds(2); // the place-2 sequence is over

    table->playerPlace = 7;
    view->OnShow();
    // The source still holds the clip of the previous sequence, which shows that nothing new was
    // set. The two waits, 0.9 and then 1.1 s in total, enclose the moment the other sound starts.
    Seconds(0.9);
    EXPECT_EQ(view->audioSource->clip, view->bottleClip) << "nothing before a second";
    Seconds(0.2);
    EXPECT_EQ(view->audioSource->clip, view->noBottlesClip);
}

TEST_F(FinishBottlesTest, EachButtonRecordsTheNextStartDisablesAllThreeAndHidesTheView) {
    engine::core::SceneObject& managerObject = runtime.CreateObject("Location Manager");
    // The next-level click writes the street to load into this manager, so the test needs one in
    // the runtime.
    race::LocationManager& locations = managerObject.AddComponent<race::LocationManager>();
    locations.lastLoadedLocationId = 1;
    Record(2, 3);
    table->playerPlace = 1;

    struct Case {
        const char* what;
        void (FinishBottlesView::*click)();
        race::GameStartParameters expected;
        int location;
    };
    // Exactly one of the three flags is set in each case, and only the matching level id is
    // filled: 2 to restart, 3 for the next. Only the next-level click moves the location, from 1
    // to 2, because level 3 lies there.
    const Case cases[] = {
        {"main menu", &FinishBottlesView::ToMainMenuButtonClicked, {true, false, false, 0, 0}, 1},
        {"restart", &FinishBottlesView::RestartLevelButtonClicked, {false, true, false, 2, 0}, 1},
        {"next level, in another street", &FinishBottlesView::NextLevelButtonClicked, {false, false, true, 0, 3}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The click of the case before left all three buttons disabled and half transparent.
        for (engine::ui::CanvasGroup* group : groups) group->interactable = true, group->alpha = 1;
        // Emptied first, so a value found after the click was recorded by that click.
        race::GameManager::GameStartParameters.reset();
        locations.lastLoadedLocationId = 1;
        // Show also works out nextLevelId, which the next-level click then records. Without this
        // call that case would not have level 3 to pass on.
        view->Show();
        Seconds(0.3);
        (view->*c.click)();
        ASSERT_TRUE(race::GameManager::GameStartParameters.has_value());
        const race::GameStartParameters& p = *race::GameManager::GameStartParameters;
        EXPECT_EQ(p.autoOpenLevelsMenu, c.expected.autoOpenLevelsMenu);
        EXPECT_EQ(p.restartLevel, c.expected.restartLevel);
        EXPECT_EQ(p.nextLevel, c.expected.nextLevel);
        EXPECT_EQ(p.levelToRestart, c.expected.levelToRestart);
        EXPECT_EQ(p.levelNext, c.expected.levelNext);
        EXPECT_EQ(locations.lastLoadedLocationId, c.location);
        for (engine::ui::CanvasGroup* group : groups) {
            EXPECT_FALSE(group->interactable);
            EXPECT_FLOAT_EQ(group->alpha, 0.5f);
        }
        EXPECT_TRUE(view->rects[0]->hide);
    }
}

TEST_F(FinishBottlesTest, ANextLevelMissingFromTheListStillRecordsTheStartButKeepsTheStreet) {
    engine::core::SceneObject& managerObject = runtime.CreateObject("Location Manager");
    race::LocationManager& locations = managerObject.AddComponent<race::LocationManager>();
    locations.lastLoadedLocationId = 1;
    // Set by hand, with no call to Show, because Show would work the id out from the list. No
    // entry has id 42, so there is no location to look up.
    view->nextLevelId = 42;
    view->NextLevelButtonClicked();
    ASSERT_TRUE(race::GameManager::GameStartParameters.has_value());
    EXPECT_EQ(race::GameManager::GameStartParameters->levelNext, 42);
    EXPECT_EQ(locations.lastLoadedLocationId, 1);
}

TEST_F(FinishBottlesTest, HidingWithoutALocationManagerReloadsNothing) {
    // The assert guards the premise: with a manager left in the runtime the test would cover the
    // wrong path.
    ASSERT_EQ(race::LocationManager::Instance(), nullptr);
    view->OnHide();
    // Frames are run so that a scene change put off to a later frame would also be noticed.
    Frames(2);
    EXPECT_TRUE(race->GetSceneObject().ActiveInHierarchy()) << "the root scene stays";
}

} // namespace
} // namespace lurch::game::ui::test
