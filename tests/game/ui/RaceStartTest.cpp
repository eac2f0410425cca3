// The start of a race: the countdown clip calling into its component, the billboard's grow,
// stay and shrink, and the two tutorials that freeze the game while their own clocks, panels
// and pulse keep running in real time, each shown once per device.
#include <string>
#include <vector>

#include "engine/animation/ClipPlayer.h"
#include "engine/core/Time.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Text.h"
#include "game/character/Player.h"
#include "game/entities/joystick/Joystick.h"
#include "game/race/GameManager.h"
#include "game/ui/BeginGameCloudBeerSprite.h"
#include "game/ui/BeginGameCountDown.h"
#include "game/ui/RectTransformLerp.h"
#include "game/ui/SlowDownTutorialView.h"
#include "game/ui/TapToRunTutorialView.h"
#include "game/ui/UIPulsation.h"
#include "tests/game/ui/ScreenFixture.h"
#include "tests/support/TempDir.h"

namespace lurch::game::ui::test {
namespace {

using engine::animation::AnimationEvent;
using engine::animation::Curve;
using engine::core::Time;

// The tests drive the start of a race by real frames and check the time scale, the panels and the
// recorded events at chosen moments. A tutorial's Show freezes the game and starts its panel; the
// end of that motion calls OnShow, from which its clock counts, and the end of the hide motion
// calls OnHide, after which the game runs again. The fixture attaches a store in a fresh directory
// to the static Prefs and detaches it before the store is destroyed, so a "shown before" flag does
// not pass from one test to the next.
class RaceStartTest : public ScreenFixture {
protected:
    RaceStartTest() { engine::storage::Prefs::Attach(save.store.get()); }
    ~RaceStartTest() override { engine::storage::Prefs::Attach(nullptr); }

    // A panel whose motion ends call back into a view, as the scenes wire them.
    template <class View> RectTransformLerp& Panel(const std::string& name, View& view) {
        // The shown layout fills the parent and the hidden one lies a full parent height below it.
        // The panel starts at the hidden layout with hide set, so its state and its place agree
        // before the first Show.
        SceneObject& shown = Element(name + " Shown", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
        SceneObject& hidden = Element(name + " Hidden", {{0, -1}, {1, 0}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
        SceneObject& panel = Element(name, {{0, -1}, {1, 0}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
        runtime.BeginBatch();
        RectTransformLerp& lerp = panel.AddComponent<RectTransformLerp>();
        lerp.rectTransform = &Rect(panel);
        lerp.showPos = &Rect(shown);
        lerp.hidePos = &Rect(hidden);
        lerp.showTime = lerp.hideTime = 0.3f;
        lerp.hide = true;
        runtime.EndBatch();
        // These listeners are how the view learns that a motion is over; without them it would not
        // get past the show phase in these tests. They hold the view by reference, so it has to
        // live as long as the panel can still fire.
        lerp.onShowLerpEnded.AddListener([&view] { view.OnShow(); });
        lerp.onHideLerpEnded.AddListener([&view] { view.OnHide(); });
        return lerp;
    }

    // Declared before the store, since the store opens in this directory and has to be destroyed
    // first.
    lurch::testing::TempDir saveDir;
    engine::storage::OpenResult save = engine::storage::KeyValueStore::Open(saveDir.Path());
};

class TapToRunTest : public RaceStartTest {
protected:
    // The pulse is disabled at the start so that a test can see Show switch it on. It ignores the
    // rest position, which leaves the scale as the part that moves.
    TapToRunTest() {
        view.rects = {&Panel("Tap Panel", view)};
        runtime.BeginBatch();
        pulse.rectTransform = &Rect(label);
        pulse.scaleCurve = Curve::Linear(0, 0, 1, 1);
        pulse.ignoreOriginalPos = true;
        pulse.SetEnabled(false);
        view.tapToRunLabelPulsation = &pulse;
        runtime.EndBatch();
        runtime.Frame(FRAME);
    }
    // Each component is added to the object declared just before it, so the order of these four
    // must stay.
    SceneObject& tutorial = runtime.CreateObject("Tap To Run");
    TapToRunTutorialView& view = tutorial.AddComponent<TapToRunTutorialView>();
    SceneObject& label = Element("Label");
    UIPulsation& pulse = label.AddComponent<UIPulsation>();
};

// Times from Show: the panel is in at 0.3, so the two seconds end at 2.3. The check at 2.2 would
// fail if they were counted from Show itself, and the one at 2.5 comes after the end but before
// the hide motion of 0.3 seconds is over, which is why the game is still frozen there.
TEST_F(TapToRunTest, ATouchDuringTheShowMotionIsIgnoredAndTheTwoSecondsCountFromShown) {
    view.Show();
    EXPECT_FLOAT_EQ(Time::TimeScale(), 0);
    EXPECT_TRUE(pulse.Enabled());
    Seconds(0.1);
    view.OnJoystickPointerDown();
    EXPECT_FALSE(view.rects[0]->hide) << "not yet shown: the touch does nothing";
    Seconds(0.3);
    ASSERT_TRUE(view.show);
    float scale = pulse.LastScale();
    Seconds(1.8);
    EXPECT_TRUE(view.show) << "under two seconds since it was shown";
    EXPECT_NE(pulse.LastScale(), scale) << "the label pulses in the frozen game";
    Seconds(0.3);
    EXPECT_FALSE(view.show);
    EXPECT_FALSE(pulse.Enabled());
    EXPECT_TRUE(view.rects[0]->hide);
    EXPECT_FLOAT_EQ(Time::TimeScale(), 0) << "frozen until the panel has gone";
    Seconds(0.4);
    EXPECT_FLOAT_EQ(Time::TimeScale(), 1);
}

TEST_F(TapToRunTest, AStickTouchOnceShownHidesItAndTheGameRunsAgainWhenItHasGone) {
    view.Show();
    // Longer than the show motion of 0.3 seconds, so this touch counts, and far short of the two
    // seconds, so the touch and not the clock hides the view.
    Seconds(0.5);
    view.OnJoystickPointerDown();
    EXPECT_FALSE(view.show);
    EXPECT_FLOAT_EQ(view.timer, 0);
    Seconds(0.4);
    EXPECT_FLOAT_EQ(Time::TimeScale(), 1);
    view.OnJoystickPointerDown();
    // Long enough for a wrongly restarted tutorial to show itself and freeze the game.
    Seconds(3);
    EXPECT_EQ(Time::TimeScale(), 1) << "a hidden view ignores touches";
}

// The countdown clip as scenes carry it: numbers each second, the tutorial's moment, the end.
engine::animation::PropertyClip CountdownClip() {
    engine::animation::PropertyClip clip;
    clip.name = "BeginGameCountdown";
    clip.length = 3.5f;
    // Builds an event that carries its text as the argument of SetText; the other two events call
    // a method without arguments.
    auto text = [](float t, const char* s) { return AnimationEvent{t, "SetText", {engine::core::Value(s)}}; };
    clip.events = {text(0, "3"), text(1, "2"), {1.2f, "ShowTapToRunTutorialView", {}}, text(2, "1"), text(3, "GO!"),
                   {3.4f, "Finished", {}}};
    return clip;
}

// The scene is built by a call from each test and not in the constructor, because the stored flag
// has to be in place before the race exists. The pointers stay null until then.
class CountdownTest : public RaceStartTest {
protected:
    void Build(bool tutorialShownBefore) {
        if (tutorialShownBefore) engine::storage::Prefs::SetInt(race::GameManager::TAP_TO_RUN_TUTORIAL_KEY, 1);
        // The text, the clip player and the countdown share this object, so the events of the clip
        // can reach the countdown's methods.
        SceneObject& counter = Element("Countdown");
        SceneObject& tutorial = runtime.CreateObject("Tap To Run");
        runtime.BeginBatch();
        countdownText = &counter.AddComponent<engine::ui::Text>();
        clips = &counter.AddComponent<engine::animation::ClipPlayer>();
        clips->AddClip(CountdownClip());
        clips->clip = "BeginGameCountdown";
        countdown = &counter.AddComponent<BeginGameCountDown>();
        countdown->countdownText = countdownText;
        countdown->animator = clips;
        tutorialView = &tutorial.AddComponent<TapToRunTutorialView>();
        race = &runtime.CreateObject("Race").AddComponent<race::GameManager>();
        race->tapToRunTutorialView = tutorialView;
        race->beginGameCountdown = countdown;
        runtime.EndBatch();
        // Panel binds its listeners to the view itself, so the view has to exist by now.
        tutorialView->rects = {&Panel("Tap Panel", *tutorialView)};
        // Keeps the game time of each finish, so a test can check both how often it came and when.
        // Time spent frozen in the tutorial does not count in it.
        countdown->onFinished.AddListener([this] { finishedAt.push_back(runtime.GetTime().time); });
        runtime.Frame(FRAME);
    }
    // The texts shown, in order, without repeats.
    std::vector<std::string> Run(double seconds) {
        std::vector<std::string> shown;
        // Adding 0.5 rounds to the nearest whole frame, so a division that lands just under 24 for
        // 0.4 seconds still gives 24 frames.
        for (int i = 0; i < int(seconds / FRAME + 0.5); ++i) {
            runtime.Frame(FRAME);
            // The list is new for each call, so the first entry is whatever text is still on
            // screen. That is why a run that begins in the middle of the countdown starts with the
            // "2" already shown.
            if (shown.empty() || shown.back() != countdownText->text) shown.push_back(countdownText->text);
        }
        return shown;
    }

    engine::ui::Text* countdownText = nullptr;
    engine::animation::ClipPlayer* clips = nullptr;
    BeginGameCountDown* countdown = nullptr;
    TapToRunTutorialView* tutorialView = nullptr;
    race::GameManager* race = nullptr;
    std::vector<double> finishedAt;
};

TEST_F(CountdownTest, TheClipCountsDownAndFinishesOnceWithoutATutorialOnASecondDevice) {
    Build(true);
    double start = runtime.GetTime().time;
    clips->Play();
    // Four seconds run past the clip's length of 3.5, so a clip that looped would show "3" again.
    EXPECT_EQ(Run(4), (std::vector<std::string>{"3", "2", "1", "GO!"}));
    ASSERT_EQ(finishedAt.size(), 1u);
    // The tolerance is a little more than one frame, since an event can fire only when a frame
    // reaches its time.
    EXPECT_NEAR(finishedAt[0] - start, 3.4, 0.02);
    EXPECT_FALSE(tutorialView->rects[0]->IsMoving());
    EXPECT_TRUE(tutorialView->rects[0]->hide) << "shown before on this device";
}

TEST_F(CountdownTest, TheFirstCountdownEverStopsForTheTutorialUntilTheStickIsTouched) {
    Build(false);
    clips->Play();
    // The clip asks for the tutorial at 1.2 seconds and game time stops there, so "1" at 2 seconds
    // is not reached.
    EXPECT_EQ(Run(1.5), (std::vector<std::string>{"3", "2"}));
    EXPECT_FLOAT_EQ(Time::TimeScale(), 0);
    EXPECT_TRUE(engine::storage::Prefs::HasKey(race::GameManager::TAP_TO_RUN_TUTORIAL_KEY)) << "never again here";
    EXPECT_EQ(Run(0.4), std::vector<std::string>{"2"}) << "the countdown waits in game time";
    tutorialView->OnJoystickPointerDown();
    // The touch comes about 0.4 seconds after the panel was in, well before the tutorial would end
    // by itself. The hide motion takes 0.3 seconds and the clip has 2.2 seconds left from 1.2 to
    // 3.4, so three seconds are enough to finish.
    EXPECT_EQ(Run(3), (std::vector<std::string>{"2", "1", "GO!"}));
    EXPECT_EQ(finishedAt.size(), 1u);
}

class CloudBeerTest : public RaceStartTest {
protected:
    CloudBeerTest() {
        runtime.BeginBatch();
        cloud.follow = &runtime.CreateObject("Start Line").GetTransform();
        cloud.mainCamera = &runtime.CreateObject("Camera").GetTransform();
        cloud.showScale = engine::core::Vec3(2);
        cloud.hideScale = engine::core::Vec3(0);
        cloud.showTime = 0.5f;
        cloud.hideTime = 0.25f;
        // The middle key puts the scale at 1.2 times the full size of 2, which is 2.4, after 0.6
        // of the half second of growing.
        cloud.animationCurve = Curve({{0, 0, 0, 0}, {0.6f, 1.2f, 0, 0}, {1, 1, 0, 0}});
        runtime.EndBatch();
        // The target stands ten units beyond the camera along z, so a billboard that faces the
        // camera has to look along negative z.
        cloud.follow->SetPosition({3, 1, 40});
        cloud.mainCamera->SetPosition({3, 1, 30});
        runtime.Frame(FRAME);
    }
    float Scale() const { return cloud.GetTransform().LocalScale().x; }
    // Runs the frames and returns the largest scale seen after any of them. A peak in the middle
    // of the grow would be missed by looking at the end alone. Some callers drop the result and
    // use it just to let time pass.
    float Largest(double seconds) {
        float most = 0;
        for (int i = 0; i < int(seconds / FRAME + 0.5); ++i) {
            runtime.Frame(FRAME);
            most = std::max(most, Scale());
        }
        return most;
    }
    SceneObject& billboard = runtime.CreateObject("Cloud Beer");
    BeginGameCloudBeerSprite& cloud = billboard.AddComponent<BeginGameCloudBeerSprite>();
};

TEST_F(CloudBeerTest, GrowsPastFullSizeStaysTwoSecondsShrinksAndFacesTheCamera) {
    cloud.Show();
    EXPECT_GT(Largest(0.5), 2.3f) << "the curve overshoots the full size";
    EXPECT_FLOAT_EQ(Scale(), 2);
    EXPECT_LT(glm::distance(cloud.GetTransform().Position(), engine::core::Vec3(3, 1, 40)), 1e-4f);
    EXPECT_LT(glm::distance(cloud.GetTransform().Forward(), engine::core::Vec3(0, 0, -1)), 1e-4f)
        << "it turns to the camera behind it";
    // The target moves while the billboard is standing, to check that it is followed and not just
    // copied at Show.
    cloud.follow->SetPosition({3, 1, 45});
    Largest(1.9);
    EXPECT_FLOAT_EQ(Scale(), 2) << "still standing";
    EXPECT_LT(glm::distance(cloud.GetTransform().Position(), engine::core::Vec3(3, 1, 45)), 1e-4f);
    // Times from Show: growing ends at 0.5, the stay at 2.5 and the shrink at 2.75. The check
    // before this was at 2.4, and this one is at 2.8.
    Largest(0.4);
    EXPECT_FLOAT_EQ(Scale(), 0);
    EXPECT_FALSE(cloud.IsShowing());
}

TEST_F(CloudBeerTest, ShowingAgainRestartsFromTheGrowAndAFrozenGameHoldsIt) {
    cloud.Show();
    Largest(1.5);
    runtime.GetTime().timeScale = 0;
    runtime.Frame(FRAME);
    // No frame runs between this call and the check, so Show itself has to set the starting scale.
    // The billboard stood at full size before, which makes the drop to 0 visible.
    cloud.Show();
    EXPECT_FLOAT_EQ(Scale(), 0) << "back to the start of the grow";
    Largest(1);
    EXPECT_FLOAT_EQ(Scale(), 0) << "game time stands still";
    runtime.GetTime().timeScale = 1;
    Largest(0.6);
    EXPECT_FLOAT_EQ(Scale(), 2);
}

class SlowDownTest : public RaceStartTest {
protected:
    SlowDownTest() {
        runtime.BeginBatch();
        stick = &runtime.CreateObject("Stick Canvas");
        joystick = &stick->AddComponent<entities::joystick::Joystick>();
        // A disabled joystick still passes on onEndDrag, which is the part this test watches.
        joystick->SetEnabled(false); // only its events take part here
        runner = &runtime.CreateObject("Runner").AddComponent<character::Player>();
        runner->SetEnabled(false);
        race = &runtime.CreateObject("Race").AddComponent<race::GameManager>();
        // The race holds the stick and its canvas, while the view is given the runner directly.
        race->joystick = joystick;
        race->joystickCanvas = stick;
        view = &runtime.CreateObject("Slow Down").AddComponent<SlowDownTutorialView>();
        view->player = runner;
        runtime.EndBatch();
        view->rects = {&Panel("Slow Panel", *view)};
        // Real time is recorded here because the game clock stands still when the stick is let go.
        joystick->onEndDrag.AddListener([this] { endDrags.push_back(runtime.GetTime().unscaledTime); });
        runtime.Frame(FRAME);
    }
    SceneObject* stick = nullptr;
    entities::joystick::Joystick* joystick = nullptr;
    character::Player* runner = nullptr;
    race::GameManager* race = nullptr;
    SlowDownTutorialView* view = nullptr;
    std::vector<double> endDrags;
};

// Times from Show: the panel is in at 0.3, the stick is let go at 2.3, and the runner moves on
// unscaled time from then until some point before 4.4. After that the panel leaves, and the game
// and the stick come back once it has gone, by 4.8.
TEST_F(SlowDownTest, FreezesLetsGoOfTheStickDrainsInRealTimeAndGivesTheStickBack) {
    double start = runtime.GetTime().unscaledTime;
    view->Show();
    EXPECT_FALSE(stick->ActiveSelf());
    EXPECT_FLOAT_EQ(Time::TimeScale(), 0);
    Seconds(0.3); // the show motion; its end starts the clock
    Seconds(1.9);
    EXPECT_TRUE(endDrags.empty());
    EXPECT_FALSE(runner->useUnscaledDeltaTime);
    // Moves from 2.2 to 2.4 seconds, across the moment when the stick is let go.
    Seconds(0.2);
    ASSERT_EQ(endDrags.size(), 1u);
    EXPECT_NEAR(endDrags[0] - start, 2.3, 0.05) << "two seconds after the panel was in";
    EXPECT_TRUE(runner->useUnscaledDeltaTime);
    EXPECT_FLOAT_EQ(Time::TimeScale(), 0);
    Seconds(2);
    EXPECT_FALSE(runner->useUnscaledDeltaTime);
    EXPECT_TRUE(view->rects[0]->hide);
    Seconds(0.4);
    EXPECT_TRUE(stick->ActiveSelf());
    EXPECT_FLOAT_EQ(Time::TimeScale(), 1);
    // Giving the stick back must not fire a second end of drag.
    EXPECT_EQ(endDrags.size(), 1u);
}

} // namespace
} // namespace lurch::game::ui::test
