// The street pilot: which way it turns the runner, and the runner sandbox played by the whole
// autoplay (director, pilot, thumb) in-process and headless, read frame by frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "app/ModuleTypes.h"
#include "app/autoplay/AutoplayDirector.h"
#include "app/autoplay/KeptSearch.h"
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
#include "engine/physics/Rigidbody.h"
#include "engine/ui/PointerFeed.h"
#include "engine/ui/UiSystem.h"
#include "game/character/Player.h"
#include "game/hazards/KillPlayerCollider.h"
#include "game/hazards/KnockbackCollider.h"
#include "game/hazards/Transport.h"
#include "game/hazards/TransportManager.h"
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

// On a hazard placed by a test: whether a runner's body has touched it.
class TouchLog : public core::Component {
    LURCH_TYPE(TouchLog)
public:
    void OnCollisionEnter(const core::Collision& collision) override {
        // The search goes up from the object that was hit, so a collider on a child part of the
        // runner counts too. The flag is never cleared, so one brief touch is still seen at the
        // end of a run.
        if (collision.sceneObject && collision.sceneObject->GetComponentInParent<Player>()) touched = true;
    }
    bool touched = false;
};

void TouchLog::Describe(core::TypeBuilder<TouchLog>& t) { t.Field("touched", &TouchLog::touched); }

// Heading 0 faces +Z and positive angles turn towards +X: 90 gives (1, 0, 0) and 180 gives (0, 0,
// -1), within rounding.
Vec3 Facing(float headingDegrees) {
    const float r = glm::radians(headingDegrees);
    return {std::sin(r), 0, std::cos(r)};
}

// Each case goes through the pilot's three steps: AimPoint picks the target on the street or lane,
// HeadingError gives the turn towards it, and StickFor makes a stick deflection of that. A
// positive x steers right, a negative one left.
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
        {"a little right of the middle: turn left", alongZ, {0.5f, 0, 20}, Facing(0), 0, -0.45f, -0.35f},
        {"a little left of the middle: turn right", alongZ, {-0.5f, 0, 20}, Facing(0), 0, 0.35f, 0.45f},
        {"far right of the middle: cut over, held short", alongZ, {2, 0, 20}, Facing(0), 0, -max, -max},
        {"on a lane 2 m right: keep on", alongZ, {2, 0, 20}, Facing(0), 2, 0, 0},
        {"on the middle, lane 2 m right: cut over to it", alongZ, {0, 0, 20}, Facing(0), 2, max, max},
        {"on the middle, turned right: turn back, held short", alongZ, {0, 0, 20}, Facing(35), 0, -max, -max},
        {"facing back: the shorter way round, held short", alongZ, {0.5f, 0, 20}, Facing(180), 0, max, max},
        {"height plays no part", alongZ, {-0.5f, 7, 20}, Facing(0), 0, 0.35f, 0.45f},
        {"a street along +X, runner on its left", alongX, {30, 0, 0.5f}, Facing(90), 0, 0.35f, 0.45f},
        {"a street along +X, runner on its right", alongX, {30, 0, -0.5f}, Facing(90), 0, -0.45f, -0.35f},
    };
    for (const Case& c : cases) {
        const Vec3 target = StreetPilot::AimPoint(c.street, c.position, c.lane);
        const float x = StreetPilot::StickFor(StreetPilot::HeadingError(c.position, c.forward, target), false).x;
        // The slack absorbs float rounding, so that a case with equal bounds, such as [0, 0] or
        // [max, max], can ask for one exact value.
        EXPECT_GE(x, c.low - 1e-5f) << c.what;
        EXPECT_LE(x, c.high + 1e-5f) << c.what;
    }
}

// Run and walk are told apart by the length of the stick, so a hard turn must not change that
// length across the 0.7 threshold. A margin of 0.1 on both sides asks for at least 0.8 when
// running and at most 0.6 when walking, even at 179 degrees.
TEST(StreetPilotSteering, ARunDragRunsAndAWalkDragWalksHoweverFarItTurns) {
    for (float error : {0.0f, 5.0f, -12.0f, 30.0f, -60.0f, 179.0f}) {
        const core::Vec2 run = StreetPilot::StickFor(error, false), walk = StreetPilot::StickFor(error, true);
        EXPECT_GE(glm::length(run), 0.7f + 0.1f) << error; // the stick runs from 0.7
        EXPECT_LE(glm::length(walk), 0.7f - 0.1f) << error;
        EXPECT_GT(run.y, 0) << error;
        EXPECT_GT(walk.y, 0) << error;
        // An error of 0 belongs to the false side: the run stick may not lean right when there is
        // nothing to correct.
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
    // The expected lanes follow from edge plus clearance. The barrier spans -1 to 1, so the
    // nearest clear offsets are 1 + 0.5 = 1.5 and -1.5, and the runner's own side decides between
    // them. The cone starts at 0.5, and 0.5 - 0.5 = 0 leaves the middle just clear. The last
    // barrier spans -4 to 4, the whole 8 m, so no offset clears it.
    const Case cases[] = {
        {"nothing within reach: the middle", 5, 1.5f, 1.5f, 0},
        {"a barrier on the middle ahead, runner right of it: pass right", 20, 0.8f, 0, 1.5f},
        {"the same, runner left of it: pass left", 20, -0.8f, 0, -1.5f},
        {"a lane already chosen and clear is kept", 20, -0.8f, 1.75f, 1.75f},
        {"alongside the barrier it still counts", 30.2f, 1.4f, 1.5f, 1.5f},
        {"past it with his legs too, back to the middle", 31.6f, 1.4f, 1.5f, 0},
        {"a cone right of the middle leaves the middle clear", 50, 0, 0, 0},
        {"nothing clear: keep the lane", 85, 0.3f, 0.25f, 0.25f},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(way.ClearLane(street, c.along, c.across, c.lane, StreetPilot::SCAN_AHEAD, clearance),
                        c.expected)
            << c.what;

    // Right of a barrier a few metres ahead, with someone on the right further on: the left is
    // clear all the way, but the slant over to it runs into the barrier.
    const WayAhead crowded({{95.7f, 96.3f, -1.3f, 1.3f}, {98.8f, 99.4f, 3.3f, 3.9f}});
    // The barrier begins 95.7 - 93.5 = 2.2 m ahead. Passing it on the left means reaching -1.3 -
    // 0.9 = -2.2 from 1.8, which is 4 m sideways in that short stretch. On the right, offsets from
    // 2.2 to 3.3 - 0.9 = 2.4 clear both obstacles, and the lane of 2.25 already lies there.
    const float kept = crowded.ClearLane(street, 93.5f, 1.8f, 2.25f, StreetPilot::SCAN_AHEAD, 0.9f);
    EXPECT_GT(kept, 1.3f + 0.9f) << "passes the barrier on the side he is on";
}

// The runner sandbox as the program composes it headless, with the autoplay on.
class AutoplaySandbox : public ::testing::Test {
protected:
    // The order matters: the types have to be registered and the content root set before
    // LoadScene, which names the scene by a relative path and creates its components by type. A
    // failed ASSERT here keeps the test body from running, so the tests can use runner without
    // checking it.
    void SetUp() override {
        app::RegisterAllTypes();
        core::ContentRoot::Set(SourceDir());
        // The generator is shared by the whole process. With a fixed seed the run does not depend
        // on how many numbers earlier tests drew.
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
        // The limit is counted in simulated frames, not wall time: 40 seconds are 2400 frames. The
        // condition is first asked after one frame, so a condition that already holds still costs
        // a frame.
        for (int i = 0; i < int(seconds * 60); ++i) {
            Frame();
            if (done()) return true;
        }
        return false;
    }
    const app::autoplay::Thumb& Thumb() const { return director.GetThumb(); }
    Vec3 At() const { return runner->playerModel->Position(); }
    // A solid box on the hazards' layer, standing on the street.
    core::SceneObject& Hazard(const char* name, Vec3 position, Vec3 size, Vec3 center = Vec3(0)) {
        core::SceneObject& object = runtime.CreateObject(name);
        object.SetLayer(9);
        object.GetTransform().SetPosition(position);
        auto& box = object.AddComponent<physics::BoxCollider>();
        box.SetSize(size);
        box.SetCenter(center);
        return object;
    }

    // The runtime has to stay the first member. The systems below take a reference to it when they
    // are built, and members are destroyed in reverse order, so it outlives them.
    core::Runtime runtime;
    physics::PhysicsWorld physics{runtime};
    ui::PointerFeed feed{runtime};
    ui::UiSystem ui{runtime};
    AutoplayDirector director{runtime};
    // Points at a component of the loaded scene, set in SetUp. The fixture does not own it.
    Player* runner = nullptr;
};

// The kept search answers as a fresh one would after each change to the scene.
TEST(KeptSearchOfHazards, SeesWhatAFreshSearchSeesAsHazardsComeShowHideAndGo) {
    core::Runtime runtime;
    // One search object is kept through all the changes below, so whatever it remembers from one
    // look is put to the test by the next.
    app::autoplay::KeptSearch<game::hazards::KnockbackCollider> kept;
    auto barrier = [&](const char* name) -> core::SceneObject& {
        core::SceneObject& o = runtime.CreateObject(name);
        o.AddComponent<game::hazards::KnockbackCollider>();
        return o;
    };
    // Sorted, so the comparison is about which hazards are found and not about the order in which
    // a search returns them.
    auto names = [](std::vector<game::hazards::KnockbackCollider*> found) {
        std::vector<std::string> out;
        for (const auto* k : found) out.push_back(k->GetSceneObject().Name());
        std::sort(out.begin(), out.end());
        return out;
    };
    auto expectSeen = [&](std::vector<std::string> expected, const char* what) {
        // The fresh search is held to the same list first. If the expectation itself were wrong,
        // this line would fail as well, which tells a mistaken test from a stale kept search.
        EXPECT_EQ(names(runtime.FindObjectsOfType<game::hazards::KnockbackCollider>()), expected) << what << ": fresh";
        EXPECT_EQ(names(kept.Find(runtime)), expected) << what << ": kept";
    };
    core::SceneObject& first = barrier("a");
    core::SceneObject& hidden = barrier("c");
    hidden.SetActive(false);
    expectSeen({"a"}, "one shown, one hidden");
    core::SceneObject& second = barrier("b");
    expectSeen({"a", "b"}, "one more since the last look");
    // No component is added or removed here, only the object's active state changes. A search that
    // refreshed on attachment alone would still answer without "c".
    hidden.SetActive(true);
    expectSeen({"a", "b", "c"}, "shown again, nothing attached");
    // The look that follows comes before any frame has run, so the kept search may not hand out
    // the destroyed hazard in the meantime. The next look comes after a frame, to cover both sides
    // of it.
    runtime.Destroy(&second);
    expectSeen({"a", "c"}, "destroyed: gone at once");
    runtime.Frame(1.0 / 60);
    first.SetActive(false);
    expectSeen({"c"}, "after the frame, one hidden");
}

// Plays 45 simulated seconds, 2700 frames, and gathers flags and extremes on the way. They are
// judged after the loop, so a failure describes the whole run and not one frame.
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
        // Walking counts only once he has run, so a walk at the very start does not pass for
        // letting go.
        walkedAfterRunning = walkedAfterRunning || (ran && state == MovementState::Walk);
        // Guards the division while the swerve time is still 0. The ratio is 1 when the timer
        // reaches that time, so the bounds below ask for a peak between 1 and 1.3 times it.
        if (runner->swerveRunTime > 0)
            highestClock = std::max(highestClock, runner->swerveRunTimer / runner->swerveRunTime);
        // The thumb sees him down in the next frame's input stage and lifts then.
        downWhileHeld = downWhileHeld || (wasDown && Thumb().IsDown());
        // Has to come after the check above, which pairs this frame's thumb with the previous
        // frame's fall. Set earlier, it would fail the test in the very frame he goes down, when
        // the thumb cannot have reacted yet.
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

TEST_F(AutoplaySandbox, PassesABarrierAcrossTheMiddleOfTheStreetWithoutTouchingIt) {
    // The box is 1 m high with its centre at 0.5, so it stands on the ground. It is 2.6 m wide and
    // centred on x = 0, so its sides lie at -1.3 and 1.3.
    TouchLog& touches = Hazard("Barrier Ahead", {0, 0.5f, 26}, {2.6f, 1.0f, 0.3f}).AddComponent<TouchLog>();
    float across = 0;
    ASSERT_TRUE(RunUntil(40, [&] {
        // Overwritten in each frame within half a metre of the barrier, so the last sample counts.
        // If no frame fell into that stretch, it would stay 0 and the check for more than 1.5 m
        // would fail.
        if (std::abs(At().z - 26) < 0.5f) across = At().x;
        return At().z > 28;
    })) << "he gets past it";
    EXPECT_FALSE(touches.touched);
    EXPECT_GT(std::abs(across), 1.3f + 0.2f) << "beside it, not through it";
}

TEST_F(AutoplaySandbox, LetsGoShortOfACrossingWhileACarComesAndCrossesOnceItHasPassed) {
    // One lane across the street at 62 m, driven from the left; the car leaves when the test says.
    runtime.BeginBatch();
    core::SceneObject& from = runtime.CreateObject("Lane A");
    // The lane runs along +X from -18 to 18, and the start is turned 90 degrees to face that way.
    // This is why a car to the left of the runner, at a smaller x, is one that is still coming.
    from.GetTransform().SetPositionAndRotation({-18, 0, 62}, core::EulerToQuat({0, 90, 0}));
    core::SceneObject& to = runtime.CreateObject("Lane B");
    to.GetTransform().SetPosition({18, 0, 62});
    core::SceneObject& parking = runtime.CreateObject("Traffic");
    parking.GetTransform().SetPosition({0, -40, 0});
    auto& manager = parking.AddComponent<game::hazards::TransportManager>();
    manager.transportPaths.push_back({&from, &to});
    // The car waits 40 m below the street until it is sent off. Its 1.96 m width lies along the
    // street once it is turned into the lane, which gives the 1 m half width used for laneNear
    // below.
    core::SceneObject& body = Hazard("Car", {0, -40, 0}, {1.96f, 1.8f, 3.72f}, {0, 1, 0});
    body.AddComponent<physics::Rigidbody>().SetIsKinematic(true);
    body.AddComponent<game::hazards::KillPlayerCollider>();
    auto& car = body.AddComponent<game::hazards::Transport>();
    car.transportManager = &manager;
    runtime.EndBatch();
    Frame();
    manager.interval = 1e6f; // no departures but the test's own

    // Running, some ten metres short: on at his pace he would be on the lane as the car gets there.
    ASSERT_TRUE(RunUntil(40, [&] { return At().z > 52 && runner->movementState == MovementState::Run; }));
    // The wait above also asks for the run state, so it may end well past 52 m if he was walking
    // there. This bound makes sure that at least 8 m to the middle of the lane are left when the
    // car starts.
    ASSERT_LT(At().z, 54);
    car.transportPath = manager.transportPaths[0];
    car.Play();
    ASSERT_GT(car.time, 0) << "the tuned drive time";
    // Comes to 60.7 m along the street, the furthest he may be while the car goes by without being
    // touched.
    const float laneNear = 62 - 1.0f - 0.3f; // the car's side and his body
    bool letGo = false, shortAsItPassed = false, killed = false;
    // The watch goes on until he is 2 m past the middle of the lane. The flags letGo and killed
    // latch, so a single frame is enough to set them.
    const bool crossed = RunUntil(20, [&] {
        killed = killed || runner->killed;
        const Vec3 carAt = car.GetTransform().Position();
        // The car counts as passing within 1.5 m of the runner's x to either side, and as coming
        // while it is further to the left than that. With play off it is neither.
        const bool coming = car.play && carAt.x < At().x - 1.5f, passing = car.play && std::abs(carAt.x - At().x) < 1.5f;
        letGo = letGo || (coming && !Thumb().IsDown());
        // Not latched: each passing frame overwrites it, so the last one decides. It stays false
        // if the car never passes him, so a car that failed to drive cannot pass the test.
        if (passing) shortAsItPassed = At().z < laneNear;
        return At().z > 64;
    });
    EXPECT_TRUE(letGo) << "the thumb came up while the car was coming";
    EXPECT_TRUE(shortAsItPassed) << "short of the lane as the car went by";
    EXPECT_FALSE(killed);
    EXPECT_TRUE(crossed) << "and over once it had passed";
}

TEST_F(AutoplaySandbox, ARealFingerOnTheGlassTakesOverUntilItHasBeenGoneAWhile) {
    // The thumb has to be down and running first, or finding it lifted later would prove nothing.
    ASSERT_TRUE(RunUntil(5, [&] { return Thumb().IsDown() && runner->movementState == MovementState::Run; }));
    input::InputState& in = input::InputState::For(runtime);
    const int64_t realFinger = 3;
    in.FeedTouch(realFinger, input::TouchPhase::Began, {900, 400}); // between frames: the next one's
    Frame();
    EXPECT_FALSE(Thumb().IsDown()) << "lifted in the frame the real finger landed";
    // Half a second with the finger held and moving. The thumb is checked in each frame, so
    // pressing again while the finger is still there fails the test.
    for (int i = 0; i < 30; ++i) {
        in.FeedTouch(realFinger, input::TouchPhase::Moved, {900.0f + float(i), 400});
        Frame();
        EXPECT_FALSE(Thumb().IsDown());
    }
    in.FeedTouch(realFinger, input::TouchPhase::Ended, {930, 400});
    // Counts the frames from the finger's release until the thumb is down again. The cap of 600
    // frames ends the loop if it never returns, and a count of 600 then fails the upper bound
    // below.
    const int waited = [&] {
        int frames = 0;
        while (!Thumb().IsDown() && frames < 10 * 60) Frame(), ++frames;
        return frames;
    }();
    EXPECT_GE(waited, int(AutoplayDirector::YIELD_SECONDS * 60)) << "the glass stays free for a moment first";
    EXPECT_LT(waited, 10 * 60) << "then the thumb plays on";
}

// Asks a separate pilot directly and runs no frame between the questions, so each answer has to
// come from the race's state at the moment of the call.
TEST_F(AutoplaySandbox, TheStreetIsNotThePilotsOnceTheRaceIsOverForTheRunner) {
    for (int i = 0; i < 30; ++i) Frame();
    StreetPilot pilot;
    ASSERT_TRUE(pilot.Recognise(runtime, ui)) << "the sandbox has no race controller: the street is on";
    auto& race = runtime.CreateObject("Race").AddComponent<game::race::GameManager>();
    EXPECT_TRUE(pilot.Recognise(runtime, ui)) << "a race on";
    race.wasted = true;
    EXPECT_FALSE(pilot.Recognise(runtime, ui)) << "knocked out: the wasted screens come";
    // Cleared again so that the refusal below can come only from the runner being among the
    // finished players.
    race.wasted = false;
    race.finishedPlayers.push_back(runner);
    EXPECT_FALSE(pilot.Recognise(runtime, ui)) << "over the line: the finish and its screens";
}

} // namespace
} // namespace lurch::testing
