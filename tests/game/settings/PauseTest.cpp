// The pause of a race: the time scale frozen and given back as it was, the button shown only
// while the player runs, and Escape stepping in and out.
#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/input/InputState.h"
#include "game/race/TimeManager.h"
#include "game/settings/PauseMenuView.h"

namespace lurch::game::settings {
namespace {

using engine::core::SceneObject;
using engine::core::Time;
using race::TimeManager;

// One step of a 60 Hz run, so the five frames of the freeze test hold about 83 ms in which leaking
// game time would show.
constexpr double FRAME = 1.0 / 60;

// The stick area is a root of its own, while the button and the screen hang under the object with
// the view. Each test has a new runtime, but TimeManager is reached through static calls, so its
// pause and its scale outlive a test.
class PauseTest : public ::testing::Test {
protected:
    PauseTest() {
        // The batch holds off the view's waking until its three references are set.
        runtime.BeginBatch();
        stickArea = &runtime.CreateObject("Stick Area");
        SceneObject& pause = runtime.CreateObject("Pause");
        button = &runtime.CreateObject("Pause Button", &pause.GetTransform());
        screen = &runtime.CreateObject("Pause Screen", &pause.GetTransform());
        view = &pause.AddComponent<PauseMenuView>();
        view->stickArea = stickArea;
        view->pauseButton = button;
        view->pauseScreen = screen;
        runtime.EndBatch();
        // Lets the view take its first frame, so that each test begins with the race running.
        runtime.Frame(FRAME);
    }
    // A test may end paused or at another scale, as the freeze test ends at 0.25. The pause goes
    // first, because a scale set under a pause only counts after the resume.
    ~PauseTest() override {
        TimeManager::Resume();
        TimeManager::RestoreTimeScale();
    }
    // Press and release get a frame each. Without the release, a second call would feed a key that
    // is already down and there would be no new press to see.
    void PressEscape() {
        engine::input::InputState::For(runtime).FeedKey(engine::input::Key::Escape, true);
        runtime.Frame(FRAME);
        engine::input::InputState::For(runtime).FeedKey(engine::input::Key::Escape, false);
        runtime.Frame(FRAME);
    }

    engine::core::Runtime runtime;
    SceneObject* stickArea = nullptr;
    SceneObject* button = nullptr;
    SceneObject* screen = nullptr;
    PauseMenuView* view = nullptr;
};

TEST_F(PauseTest, PausingFreezesTheGameAndResumingGivesBackTheScaleItRanAt) {
    // The second scale tells a true give-back from a resume that just sets 1.
    for (float scale : {1.0f, 0.25f}) {
        SCOPED_TRACE(scale);
        TimeManager::SetTimeScale(scale); // 0.25: the lethal hit's slow motion
        // No frame runs between this reading and the pause, so the comparison below covers exactly
        // the five paused frames.
        const float before = Time::TimeSinceStart();
        view->Pause();
        for (int i = 0; i < 5; ++i) runtime.Frame(FRAME);
        EXPECT_EQ(Time::TimeScale(), 0);
        EXPECT_FLOAT_EQ(Time::TimeSinceStart(), before) << "no game time passes under the pause panel";
        EXPECT_TRUE(screen->ActiveSelf());
        EXPECT_FALSE(button->ActiveSelf());
        view->Resume();
        EXPECT_FLOAT_EQ(Time::TimeScale(), scale);
        EXPECT_FALSE(screen->ActiveSelf());
        // The screen goes off within Resume; the button is looked at only after the view has had a
        // frame.
        runtime.Frame(FRAME);
        EXPECT_TRUE(button->ActiveSelf());
    }
}

TEST_F(PauseTest, AScaleSetUnderThePauseWaitsForTheResume) {
    view->Pause();
    TimeManager::SetTimeScale(1); // the wasted countdown ending in a frozen game, say
    EXPECT_EQ(Time::TimeScale(), 0) << "the pause holds";
    // A second Pause must not take the frozen 0 for the scale to give back, or the game would stay
    // frozen after the resume.
    view->Pause();
    view->Resume();
    EXPECT_EQ(Time::TimeScale(), 1);
    EXPECT_FALSE(TimeManager::IsPaused());
}

TEST_F(PauseTest, EscapePausesARaceAndResumesIt) {
    PressEscape();
    EXPECT_TRUE(view->IsPaused());
    EXPECT_EQ(Time::TimeScale(), 0);
    PressEscape();
    EXPECT_FALSE(view->IsPaused());
    EXPECT_EQ(Time::TimeScale(), 1);
}

TEST_F(PauseTest, ThereIsNothingToPauseWithoutTheStick) {
    stickArea->SetActive(false); // the menus, the countdown, the end screens
    runtime.Frame(FRAME);
    EXPECT_FALSE(button->ActiveSelf());
    // Both ways in are tried, the key and the direct call, and neither may freeze time.
    PressEscape();
    view->Pause();
    EXPECT_FALSE(view->IsPaused());
    EXPECT_EQ(Time::TimeScale(), 1);
}

TEST_F(PauseTest, ASceneThatGoesWhilePausedLeavesTimeRunning) {
    // A scale of 0.5 shows that the end of the scene gives back the scale set before, not merely
    // the usual 1.
    TimeManager::SetTimeScale(0.5f);
    view->Pause();
    runtime.Destroy(&view->GetSceneObject());
    runtime.Frame(FRAME);
    EXPECT_FALSE(TimeManager::IsPaused());
    EXPECT_FLOAT_EQ(Time::TimeScale(), 0.5f);
}

} // namespace
} // namespace lurch::game::settings
