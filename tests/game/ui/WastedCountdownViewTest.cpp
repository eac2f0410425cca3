// The wasted countdown: shown after the knock-out sequence, it counts down in real time and then
// ends the race with the result table, or the player gives up and it ends on the next frame, or
// the watch button puts the runner back in the race with the picture, stick and camera restored.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/render/PostProcessVolume.h"
#include "game/camera/CameraFollow.h"
#include "game/camera/OrbitCameraController.h"
#include "game/ui/DrunkStrengthPanel.h"
#include "game/ui/WastedCountdownView.h"
#include "tests/game/ui/RaceEndFixture.h"

namespace lurch::game::ui::test {
namespace {

using engine::core::Time;

class WastedCountdownTest : public RaceEndFixture {
protected:
    // A quarter of a second is exact in binary, so four frames add up to one second without drift.
    static constexpr double REAL_FRAME = 0.25;

    WastedCountdownTest() {
        you = &Runner("You", true);
        ann = &Runner("Ann");
        bob = &Runner("Bob");
        // Three rewards for the three runners, so every place is covered.
        Table({30, 20, 10});
        runtime.BeginBatch();
        strength = &Element("Strength").AddComponent<DrunkStrengthPanel>();
        strength->rect = &Panel("Strength Panel");
        view = &runtime.CreateObject("Wasted Countdown").AddComponent<WastedCountdownView>();
        view->gameManager = race;
        view->countdownTime = 5;
        view->countdownText = &Label("Count");
        view->rects = {&Panel("Countdown Panel")};
        SceneObject& rig = runtime.CreateObject("Camera Rig");
        orbit = &rig.AddComponent<camera::OrbitCameraController>();
        follow = &rig.AddComponent<camera::CameraFollow>();
        volume = &runtime.CreateObject("Post").AddComponent<engine::render::PostProcessVolume>();
        stickCanvas = &runtime.CreateObject("Stick Canvas");
        runtime.EndBatch();
        orbit->SetEnabled(false); // no target to circle; only its numbers are read
        follow->SetEnabled(false);
        strength->rect->Show(); // racing: the bar is up
        race->player = you;
        race->drunkStrengthPanel = strength;
        race->wastedLabel = &Panel("Wasted Label");
        race->wastedCountdownView = view;
        race->cameraController = orbit;
        race->cameraFollow = follow;
        race->postProcessVolume = volume;
        race->joystickCanvas = stickCanvas;
        race->playGameTimer = true;
        // One frame lets the wired scene start before a test acts on it.
        Frames(1);
    }

    // A lethal hit on the player as the colliders deliver it: slow motion, limp, counted out.
    void KnockOut() {
        Time::SetTimeScale(0.25f);
        you->killed = true;
        race->PlayerKilled();
        // Entered by hand here. This is the entry that a respawn has to take out again.
        race->knockedOutPlayers.push_back(you);
    }
    // Real-time frames until the countdown view is up (the knock-out sequence takes 4 s).
    void UntilCountdownShown() {
        // Forty frames are 10 s, well beyond the sequence, and the limit ends the loop if the view
        // never comes up.
        for (int i = 0; i < 40 && !view->isShow; ++i) runtime.Frame(REAL_FRAME);
        // A failed assertion leaves only this helper; the calling test carries on.
        ASSERT_TRUE(view->isShow);
    }
    // The texts of whole seconds shown, one entry per real second, until the count ends.
    std::vector<std::string> CountedSeconds() {
        std::vector<std::string> seconds;
        // Samples frames 1, 5, 9, 13 and 17. From a count of 5 the first frame leaves 4.75 s,
        // shown as "4", and the seventeenth leaves 0.75 s, shown as "0". The second check of
        // countdownElapsed skips a sample if the count ended in that very frame.
        for (int i = 0; i < 40 && !view->countdownElapsed; ++i) {
            runtime.Frame(REAL_FRAME);
            if (i % 4 == 0 && !view->countdownElapsed) seconds.push_back(view->countdownText->text);
        }
        return seconds;
    }

    Player *you = nullptr, *ann = nullptr, *bob = nullptr;
    DrunkStrengthPanel* strength = nullptr;
    WastedCountdownView* view = nullptr;
    camera::OrbitCameraController* orbit = nullptr;
    camera::CameraFollow* follow = nullptr;
    engine::render::PostProcessVolume* volume = nullptr;
    SceneObject* stickCanvas = nullptr;
};

// KnockOut sets the time scale to 0.25, so a count in game time would lose only 1.25 s in five
// real seconds and the expected texts would not appear.
TEST_F(WastedCountdownTest, AKnockOutCountsDownInRealTimeAndThenEndsTheRaceWithTheResultTable) {
    race->finishedPlayers.push_back(ann);
    KnockOut();
    UntilCountdownShown();
    EXPECT_EQ(CountedSeconds(), (std::vector<std::string>{"4", "3", "2", "1", "0"}))
        << "each second shown for one second of real time, under a time scale of 0.25";

    EXPECT_TRUE(view->countdownElapsed);
    EXPECT_FALSE(view->isShow) << "the view hides";
    EXPECT_TRUE(view->rects[0]->hide);
    EXPECT_FLOAT_EQ(Time::TimeScale(), 1);
    EXPECT_FALSE(race->playGameTimer) << "the race clock stops";
    EXPECT_TRUE(race->wastedLabel->hide);
    ResultTableView& table = *race->resultTableView;
    EXPECT_TRUE(table.resultsCalculated);
    EXPECT_FALSE(table.rects[0]->hide) << "the table comes up";
    // Ann has finished and Bob, still running, takes up place 2, which leaves 3 for the
    // knocked-out player.
    EXPECT_EQ(table.playerPlace, 3) << "after the finisher and the runner still on his way";
    EXPECT_EQ(Rows(table), (std::vector<Row>{{"1", "Ann", false}, {"?", "Bob", false}, {"3", "You", true}}));
    // Stops the test here if nothing was sent, since back() on an empty vector is undefined.
    ASSERT_FALSE(analytics.events.empty());
    EXPECT_EQ(analytics.events.back().name, "match_finish");

    // The clock is compared across ten more frames, to show that it really stands still and not
    // just that its flag is off.
    const float clock = race->gameTimer;
    Frames(10);
    EXPECT_FLOAT_EQ(race->gameTimer, clock);
    EXPECT_EQ(analytics.events.size(), 1u) << "the race ends once";
}

TEST_F(WastedCountdownTest, GivingUpEndsTheCountdownOnTheNextFrameAsIfItHadRunOut) {
    // Shown directly, without a knock-out, so the time scale is untouched and the sequence is not
    // waited for.
    view->Show();
    runtime.Frame(REAL_FRAME);
    ASSERT_EQ(view->countdownText->text, "4");
    // The button only brings the count to its end; the view's next update notices this and
    // finishes the race by the same path as a count that ran out.
    view->ExitButtonClicked();
    EXPECT_FALSE(view->countdownElapsed) << "not at once";
    runtime.Frame(REAL_FRAME);
    EXPECT_TRUE(view->countdownElapsed);
    EXPECT_EQ(view->countdownText->text, "0");
    EXPECT_FALSE(view->isShow);
    EXPECT_TRUE(race->resultTableView->resultsCalculated);
    EXPECT_FALSE(race->playGameTimer);
}

TEST_F(WastedCountdownTest, TheWatchButtonPutsTheRunnerBackInTheRace) {
    KnockOut();
    UntilCountdownShown();
    // These three confirm what the knock-out took away. Without them the checks after the button
    // could pass on values that had never changed.
    ASSERT_TRUE(strength->rect->hide);
    ASSERT_FALSE(stickCanvas->ActiveSelf());
    ASSERT_LT(volume->colorGrading.saturation, 0);
    runtime.Frame(REAL_FRAME);

    view->WatchButtonClicked();
    EXPECT_FLOAT_EQ(Time::TimeScale(), 1);
    EXPECT_FALSE(you->killed) << "respawned on the street";
    EXPECT_FALSE(strength->rect->hide) << "the strength bar is back";
    EXPECT_TRUE(race->wastedLabel->hide);
    EXPECT_FALSE(race->wasted);
    EXPECT_TRUE(stickCanvas->ActiveSelf());
    EXPECT_FLOAT_EQ(orbit->distanceTarget, 5);
    // Compared with the camera's own starting height, so the test does not depend on a particular
    // number.
    EXPECT_FLOAT_EQ(follow->y, follow->GetStartY());
    EXPECT_FLOAT_EQ(volume->colorGrading.saturation, 50);
    EXPECT_FALSE(view->isShow);
    EXPECT_FALSE(view->countdownElapsed);
    // Left in this list, the player would still be ranked among the knocked out at the end.
    EXPECT_TRUE(race->knockedOutPlayers.empty()) << "ranked as a runner again";
    ASSERT_EQ(analytics.events.size(), 1u);
    EXPECT_EQ(analytics.events[0].name, "watch_ads_to_respawn");
    ASSERT_EQ(analytics.events[0].params.size(), 1u);
    EXPECT_EQ(analytics.events[0].params[0].key, "ad_ready_to_show");
    // The event reports that no ad was ready, and the runner is put back all the same.
    EXPECT_EQ(std::get<bool>(analytics.events[0].params[0].value), false);
    EXPECT_FALSE(analytics.events[0].sentRightAfter);

    // Ten seconds, twice the length of the countdown, so a count still running in secret would
    // have ended the race by now.
    for (int i = 0; i < 40; ++i) runtime.Frame(REAL_FRAME);
    EXPECT_FALSE(race->resultTableView->resultsCalculated) << "the race goes on";
    EXPECT_TRUE(race->playGameTimer);
}

TEST_F(WastedCountdownTest, ARespawnDuringTheKnockOutSequenceStopsItSoALaterKnockOutRunsItAgain) {
    KnockOut();
    // One second in, so the sequence of 4 s is cut off before the countdown view appears.
    for (int i = 0; i < 4; ++i) runtime.Frame(REAL_FRAME);
    view->WatchButtonClicked();
    // The handle must be back at 0 once the sequence has been stopped.
    EXPECT_EQ(race->animateWastedBlackScreenCor, 0u);
    // These 7.5 s are more than the 3 s the sequence had left, so it would have shown the view if
    // it were still running.
    for (int i = 0; i < 30; ++i) runtime.Frame(REAL_FRAME);
    EXPECT_FALSE(view->isShow) << "the stopped sequence never brings the countdown up";

    KnockOut();
    UntilCountdownShown();
    // CountedSeconds also runs the count to its end, which the result check on the next line
    // needs.
    EXPECT_EQ(CountedSeconds().front(), "4") << "a full count the second time";
    EXPECT_TRUE(race->resultTableView->resultsCalculated);
    EXPECT_EQ(analytics.events.size(), 2u) << "one respawn, one finish";
}

} // namespace
} // namespace lurch::game::ui::test
