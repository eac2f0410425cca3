// The street pilot: which way it turns the runner, and the runner sandbox played by the whole
// autoplay (director, pilot, thumb) in-process and headless, read frame by frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "app/ModuleTypes.h"
#include "app/autoplay/AutoplayDirector.h"
#include "app/autoplay/StreetLine.h"
#include "app/autoplay/StreetPilot.h"
#include "app/autoplay/WayAhead.h"
#include "engine/core/ContentRoot.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/input/InputState.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/ui/PointerFeed.h"
#include "engine/ui/UiSystem.h"
#include "game/character/Player.h"
#include "game/hazards/KnockbackCollider.h"
#include "game/race/GameManager.h"
#include "tests/app/ProgramRun.h"

namespace lurch::testing {
namespace {

using namespace lurch::engine;
using app::autoplay::AutoplayDirector;
using app::autoplay::StreetLine;
using app::autoplay::StreetPilot;
using app::autoplay::WayAhead;
using core::Vec3;
using game::character::Player;
using game::entities::MovementState;

Vec3 Facing(float headingDegrees) {
    const float r = glm::radians(headingDegrees);
    return {std::sin(r), 0, std::cos(r)};
}

TEST(StreetPilotSteering, TurnsTowardsTheMiddleAheadOrALaneOfIt) {
    const StreetLine alongZ;                         // through x = 0
    const StreetLine alongX{{10, 0, 0}, {1, 0, 0}}; // turned a quarter right: its right is -Z
    const float max = StreetPilot::MAX_SIDEWAYS_RUN;
    struct Case {
        const char* what;
        StreetLine street;
        Vec3 position, forward;
        float lane;
        float low, high; // the sideways deflection of a run lies in [low, high]
    };
    const Case cases[] = {
        {"on the middle, facing along", alongZ, {0, 0, 20}, Facing(0), 0, 0, 0},
        {"right of the middle: turn left", alongZ, {2, 0, 20}, Facing(0), 0, -0.5f, -0.4f},
        {"left of the middle: turn right", alongZ, {-2, 0, 20}, Facing(0), 0, 0.4f, 0.5f},
        {"on a lane 2 m right: keep on", alongZ, {2, 0, 20}, Facing(0), 2, 0, 0},
        {"on the middle, lane 2 m right: turn right", alongZ, {0, 0, 20}, Facing(0), 2, 0.4f, 0.5f},
        {"on the middle, turned right: turn back, held short", alongZ, {0, 0, 20}, Facing(35), 0, -max, -max},
        {"facing back: the shorter way round, held short", alongZ, {0.5f, 0, 20}, Facing(180), 0, max, max},
        {"height plays no part", alongZ, {-2, 7, 20}, Facing(0), 0, 0.4f, 0.5f},
        {"a street along +X, runner on its left", alongX, {30, 0, 1}, Facing(90), 0, 0.2f, 0.3f},
        {"a street along +X, runner on its right", alongX, {30, 0, -1}, Facing(90), 0, -0.3f, -0.2f},
    };
    for (const Case& c : cases) {
        const Vec3 target = c.street.AheadOf(c.position, StreetPilot::LOOK_AHEAD, c.lane);
        const float x = StreetPilot::StickFor(StreetPilot::HeadingError(c.position, c.forward, target), false).x;
        EXPECT_GE(x, c.low - 1e-5f) << c.what;
        EXPECT_LE(x, c.high + 1e-5f) << c.what;
    }
}

TEST(StreetPilotSteering, ARunDragRunsAndAWalkDragWalksHoweverFarItTurns) {
    for (float error : {0.0f, 5.0f, -12.0f, 30.0f, -60.0f, 179.0f}) {
        const core::Vec2 run = StreetPilot::StickFor(error, false), walk = StreetPilot::StickFor(error, true);
        EXPECT_GE(glm::length(run), 0.7f + 0.1f) << error; // the stick runs from 0.7
        EXPECT_LE(glm::length(walk), 0.7f - 0.1f) << error;
        EXPECT_GT(run.y, 0) << error;
        EXPECT_GT(walk.y, 0) << error;
        EXPECT_EQ(run.x > 0, error > 0) << error;
    }
}

TEST(WayAheadLanes, TheMiddleWhenClearElseTheNearestClearOffset) {
    const StreetLine street; // road 8 m wide
    const float clearance = 0.5f;
    // A barrier across the middle 30 m on, a cone right of the middle at 60 m, a wall of
    // barriers across the whole road at 90 m.
    const WayAhead way({{30, 30.3f, -1, 1}, {60, 60.5f, 0.5f, 1}, {90, 90.3f, -4, 4}});
    struct Case {
        const char* what;
        float along, across, lane;
        float expected;
    };
    const Case cases[] = {
        {"nothing within reach: the middle", 5, 1.5f, 1.5f, 0},
        {"a barrier on the middle ahead, runner right of it: pass right", 20, 0.8f, 0, 1.5f},
        {"the same, runner left of it: pass left", 20, -0.8f, 0, -1.5f},
        {"a lane already chosen and clear is kept", 20, -0.8f, 1.75f, 1.75f},
        {"alongside the barrier it still counts", 30.2f, 1.4f, 1.5f, 1.5f},
        {"past it, back to the middle", 31, 1.4f, 1.5f, 0},
        {"a cone right of the middle leaves the middle clear", 50, 0, 0, 0},
        {"nothing clear: keep the lane", 85, 0.3f, 0.25f, 0.25f},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(way.ClearLane(street, c.along, c.across, c.lane, StreetPilot::SCAN_AHEAD, clearance),
                        c.expected)
            << c.what;
}

// The look keeps what its search found between frames: after each change it must see what a
// fresh search sees.
TEST(WayAheadLook, KeepsSeeingWhatAFreshSearchSeesAsHazardsComeShowHideAndGo) {
    core::Runtime runtime;
    physics::PhysicsWorld physics{runtime};
    const StreetLine street;
    WayAhead::Hazards kept;
    auto barrier = [&](float along) -> core::SceneObject& {
        core::SceneObject& o = runtime.CreateObject("barrier");
        o.GetTransform().SetPosition(Vec3(0, 0.5f, along));
        o.AddComponent<physics::BoxCollider>().SetSize(Vec3(2, 1, 0.4f));
        o.AddComponent<game::hazards::KnockbackCollider>();
        return o;
    };
    auto starts = [](const WayAhead& way) {
        std::vector<float> from;
        for (const WayAhead::Obstacle& o : way.Obstacles()) from.push_back(o.from);
        std::sort(from.begin(), from.end());
        return from;
    };
    auto expectSeen = [&](std::vector<float> expected, const char* what) {
        EXPECT_EQ(starts(WayAhead::Look(runtime, street)), expected) << what << ": a fresh search";
        EXPECT_EQ(starts(WayAhead::Look(runtime, street, kept)), expected) << what << ": the kept one";
    };
    core::SceneObject& first = barrier(10);
    core::SceneObject& hidden = barrier(30);
    hidden.SetActive(false);
    expectSeen({9.8f}, "one shown, one hidden");
    core::SceneObject& second = barrier(20);
    expectSeen({9.8f, 19.8f}, "one more since the last look");
    hidden.SetActive(true);
    first.GetComponent<game::hazards::KnockbackCollider>()->SetEnabled(false);
    expectSeen({19.8f, 29.8f}, "shown and switched off, nothing attached");
    runtime.Destroy(&second);
    expectSeen({29.8f}, "destroyed: no longer counted as the frame goes on");
    runtime.Frame(1.0 / 60);
    expectSeen({29.8f}, "gone");
}

// The runner sandbox as the program composes it headless, with the autoplay on.
class AutoplaySandbox : public ::testing::Test {
protected:
    void SetUp() override {
        app::RegisterAllTypes();
        core::ContentRoot::Set(SourceDir());
        core::Random::Global().Seed(1);
        ui.SetScreenSize(1280, 720);
        core::SceneResult loaded = runtime.Scenes().LoadScene("content/scenes/runner_sandbox.json");
        ASSERT_TRUE(loaded) << loaded.error;
        for (Player* p : runtime.FindObjectsOfType<Player>())
            if (p->isPlayer) runner = p;
        ASSERT_NE(runner, nullptr);
    }
    void TearDown() override { core::ContentRoot::Set(std::filesystem::current_path()); }
    void Frame() { runtime.Frame(1.0 / 60); }
    // Frames until `done` holds (checked after each), at most `seconds`; whether it held.
    template <class F> bool RunUntil(double seconds, F done) {
        for (int i = 0; i < int(seconds * 60); ++i) {
            Frame();
            if (done()) return true;
        }
        return false;
    }
    const app::autoplay::Thumb& Thumb() const { return director.GetThumb(); }

    core::Runtime runtime;
    physics::PhysicsWorld physics{runtime};
    ui::PointerFeed feed{runtime};
    ui::UiSystem ui{runtime};
    AutoplayDirector director{runtime};
    Player* runner = nullptr;
};

TEST_F(AutoplaySandbox, RunsAndWalksInTurnDownTheStreetCatchingEachVeer) {
    const float startZ = runner->playerModel->Position().z;
    bool ran = false, walkedAfterRunning = false, downWhileHeld = false;
    bool wasDown = false;
    float highestClock = 0; // of the run swerve time
    float widest = 0;
    for (int i = 0; i < 45 * 60; ++i) {
        Frame();
        const MovementState state = runner->movementState;
        ran = ran || state == MovementState::Run;
        walkedAfterRunning = walkedAfterRunning || (ran && state == MovementState::Walk);
        if (runner->swerveRunTime > 0)
            highestClock = std::max(highestClock, runner->swerveRunTimer / runner->swerveRunTime);
        // The thumb sees him down in the next frame's input stage and lifts then.
        downWhileHeld = downWhileHeld || (wasDown && Thumb().IsDown());
        wasDown = runner->killed || runner->loseBalance;
        widest = std::max(widest, std::abs(runner->playerModel->Position().x));
    }
    EXPECT_TRUE(ran);
    EXPECT_TRUE(walkedAfterRunning) << "it lets go to let the run clock drain";
    EXPECT_GT(highestClock, 1.0f) << "it runs until he veers";
    EXPECT_LT(highestClock, 1.3f) << "and lets go soon after";
    EXPECT_FALSE(downWhileHeld) << "it keeps off the stick while he is down";
    EXPECT_GT(runner->playerModel->Position().z - startZ, 50) << "far down the street";
    EXPECT_LT(widest, 4.0f) << "on the road, between the kerbs";
}

TEST_F(AutoplaySandbox, ARealFingerOnTheGlassTakesOverUntilItHasBeenGoneAWhile) {
    ASSERT_TRUE(RunUntil(5, [&] { return Thumb().IsDown() && runner->movementState == MovementState::Run; }));
    input::InputState& in = input::InputState::For(runtime);
    const int64_t realFinger = 3;
    in.FeedTouch(realFinger, input::TouchPhase::Began, {900, 400}); // between frames: the next one's
    Frame();
    EXPECT_FALSE(Thumb().IsDown()) << "lifted in the frame the real finger landed";
    for (int i = 0; i < 30; ++i) {
        in.FeedTouch(realFinger, input::TouchPhase::Moved, {900.0f + float(i), 400});
        Frame();
        EXPECT_FALSE(Thumb().IsDown());
    }
    in.FeedTouch(realFinger, input::TouchPhase::Ended, {930, 400});
    const int waited = [&] {
        int frames = 0;
        while (!Thumb().IsDown() && frames < 10 * 60) Frame(), ++frames;
        return frames;
    }();
    EXPECT_GE(waited, int(AutoplayDirector::YIELD_SECONDS * 60)) << "the glass stays free for a moment first";
    EXPECT_LT(waited, 10 * 60) << "then the thumb plays on";
}

TEST_F(AutoplaySandbox, TheStreetIsNotThePilotsOnceTheRaceIsOverForTheRunner) {
    for (int i = 0; i < 30; ++i) Frame();
    StreetPilot pilot;
    ASSERT_TRUE(pilot.Recognise(runtime, ui)) << "the sandbox has no race controller: the street is on";
    auto& race = runtime.CreateObject("Race").AddComponent<game::race::GameManager>();
    EXPECT_TRUE(pilot.Recognise(runtime, ui)) << "a race on";
    race.wasted = true;
    EXPECT_FALSE(pilot.Recognise(runtime, ui)) << "knocked out: the wasted screens come";
    race.wasted = false;
    race.finishedPlayers.push_back(runner);
    EXPECT_FALSE(pilot.Recognise(runtime, ui)) << "over the line: the finish and its screens";
}

} // namespace
} // namespace lurch::testing
