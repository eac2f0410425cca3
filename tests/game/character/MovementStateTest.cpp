// The body's movement states: the setter, the entry effects by role, and the stick phases.
#include "tests/game/character/BodyFixture.h"

namespace lurch::game::character::testing {
namespace {

using tuning::RemoteSettingsValues;

// The tests drive the body through its setter, stick phases and reflected names, then read the
// result from its fields and the animator's state bools.
class MovementStateTest : public BodyTest {};

TEST_F(MovementStateTest, StartEntersIdleWithTheTuningSpeedsAndNoComplaint) {
    // Set before MakeBody because the body passes the tuning speeds to the animator when it
    // starts.
    RemoteSettingsValues::MAN_SPEED_WALK = 1.5f;
    RemoteSettingsValues::MAN_SPEED_RUN = 4;
    MakeBody();
    EXPECT_EQ(body->movementState, MovementState::Idle);
    EXPECT_TRUE(animator->GetBool("IdleState"));
    EXPECT_FALSE(animator->GetBool("WalkState"));
    EXPECT_FLOAT_EQ(animator->GetFloat("man_speed_walk"), 1.5f);
    EXPECT_FLOAT_EQ(animator->GetFloat("man_speed_run"), 4);
    EXPECT_TRUE(BodyComplaints().empty()) << ::testing::PrintToString(BodyComplaints());
}

// Writing the state it already has must not redo the entry: no bools, no new swerve draws.
TEST_F(MovementStateTest, WritingTheCurrentStateDoesNothing) {
    MakeBody();
    body->SetMovementState(MovementState::Walk);
    const int side = body->swerveWalkDirection;
    const float time = body->swerveWalkTime;
    animator->SetBool("WalkState", false); // so a second entry would show
    // A copy of the generator, not a reference, so it keeps the state from before the second
    // write.
    const engine::core::Random before = engine::core::Random::Global();

    body->SetMovementState(MovementState::Walk);

    EXPECT_FALSE(animator->GetBool("WalkState"));
    EXPECT_EQ(body->swerveWalkDirection, side);
    EXPECT_EQ(body->swerveWalkTime, time);
    engine::core::Random after = engine::core::Random::Global();
    engine::core::Random expected = before;
    // Equal next numbers mean that the global generator did not advance in between. The side and
    // time checks alone could miss a redraw that happened to land on the same values. Both draws
    // are made on copies, so the global one stays untouched.
    EXPECT_EQ(after.NextU32(), expected.NextU32()) << "a draw was made";
}

TEST_F(MovementStateTest, EnteringWalkDrawsTheWalkSwerveAndPinsEveryMuscle) {
    MakeBody();
    puppet->muscles.resize(2);
    // Starts below 1 so that the full pin weight checked at the end must come from entering Walk.
    for (auto& m : puppet->muscles) m.props.pinWeight = 0.2f;
    // The multiplier expected below is 3 / 12 = 0.25.
    race->swerveRestore = {3, 12};
    body->SetMovementState(MovementState::Walk);
    EXPECT_TRUE(animator->GetBool("WalkState"));
    EXPECT_FALSE(animator->GetBool("IdleState"));
    // The time is a random draw, so the test checks its range and not one value.
    EXPECT_GE(body->swerveWalkTime, 1);
    EXPECT_LE(body->swerveWalkTime, 2);
    EXPECT_FLOAT_EQ(body->swerveDecreasingMultiplier, 0.25f);
    for (auto& m : puppet->muscles) EXPECT_EQ(m.props.pinWeight, 1);
}

// Equal bounds ask for one exact value, different bounds for a draw within a range.
struct RunEntryCase {
    const char* name;
    Role role;
    float low, high; // where swerveRunTime must land
};

class RunEntryTest : public BodyTest, public ::testing::WithParamInterface<RunEntryCase> {};

// The human runs straight for the level's swerve time; a bot for a draw from the tuning range.
TEST_P(RunEntryTest, SetsTheRunSwerveTimeByRole) {
    const RunEntryCase& c = GetParam();
    MakeBody(c.role);
    // A non-zero clock, so that a reset on entering Run would show.
    body->swerveRunTimer = 1.5f;
    body->SetMovementState(MovementState::Run);
    EXPECT_TRUE(animator->GetBool("RunState"));
    EXPECT_GE(body->swerveRunTime, c.low);
    EXPECT_LE(body->swerveRunTime, c.high);
    EXPECT_EQ(body->swerveRunTimer, 1.5f) << "entering Run keeps the clock";
}

// The human's 4 lies outside the bot's 5 to 6, so mixing up the roles fails both cases.
INSTANTIATE_TEST_SUITE_P(Roles, RunEntryTest,
                         ::testing::Values(RunEntryCase{"human", Role::Human, 4, 4}, RunEntryCase{"bot", Role::Bot, 5, 6}),
                         CaseName());

// One stick deflection tried from one starting state. A walk clock of 3 afterwards means it was
// left alone, 0 that it was restarted.
struct DragCase {
    const char* name;
    float magnitude;
    MovementState from;
    MovementState expected;
    float walkClockAfter; // it was 3
};

class DragTest : public BodyTest, public ::testing::WithParamInterface<DragCase> {};

TEST_P(DragTest, ChoosesTheGaitByDeflection) {
    const DragCase& c = GetParam();
    MakeBody();
    body->SetMovementState(c.from);
    // Set after the starting state is entered, so a clock found at 0 was cleared during the drag
    // and not by this preparation.
    body->swerveWalkTimer = 3;
    stick->valueMagnitude = c.magnitude;
    body->JoystickDrag();
    EXPECT_EQ(body->movementState, c.expected);
    EXPECT_EQ(body->swerveWalkTimer, c.walkClockAfter);
}

// The threshold of 0.7 belongs to running: 0.7 runs, 0.69 walks. In the last case the state does
// not change, and the setter ignores such a write, so the clock must be restarted by the drag
// itself and not by entering Walk.
INSTANTIATE_TEST_SUITE_P(
    Deflections, DragTest,
    ::testing::Values(DragCase{"at_threshold_runs_and_keeps_walk_clock", 0.7f, MovementState::Idle, MovementState::Run, 3},
                      DragCase{"below_threshold_walks_and_clears_walk_clock", 0.69f, MovementState::Idle,
                               MovementState::Walk, 0},
                      DragCase{"below_threshold_while_running_walks", 0.3f, MovementState::Run, MovementState::Walk, 0},
                      DragCase{"walking_on_restarts_the_walk_clock", 0.3f, MovementState::Walk, MovementState::Walk, 0}),
    CaseName());

TEST_F(MovementStateTest, AutoRunDragOnlyRestartsTheWalkClock) {
    RemoteSettingsValues::MAN_AUTO_RUN = true;
    MakeBody();
    body->SetMovementState(MovementState::Walk);
    body->swerveWalkTimer = 3;
    // Full deflection, which would start a run without auto-run. Here the gait stays Walk.
    stick->valueMagnitude = 1;
    body->JoystickDrag();
    EXPECT_EQ(body->movementState, MovementState::Walk);
    EXPECT_EQ(body->swerveWalkTimer, 0);
}

TEST_F(MovementStateTest, DragWithoutAStickDoesNothing) {
    // The bot has no stick, so the drag must return before it touches the state or the walk clock.
    MakeBody(Role::Bot);
    body->swerveWalkTimer = 3;
    body->JoystickDrag();
    EXPECT_EQ(body->movementState, MovementState::Idle);
    EXPECT_EQ(body->swerveWalkTimer, 3);
}

// One release, with auto-run on or off, from a given starting state.
struct ReleaseCase {
    const char* name;
    bool autoRun;
    MovementState from;
    MovementState expected;
};

class ReleaseTest : public BodyTest, public ::testing::WithParamInterface<ReleaseCase> {};

// Letting go never stops the runner.
TEST_P(ReleaseTest, KeepsHimGoing) {
    const ReleaseCase& c = GetParam();
    RemoteSettingsValues::MAN_AUTO_RUN = c.autoRun;
    MakeBody();
    body->SetMovementState(c.from);
    // Begin and end are called as a pair and the state is read after both, so the test does not
    // say which of them sets the gait.
    body->JoystickBeginDrag();
    body->JoystickEndDrag();
    EXPECT_EQ(body->movementState, c.expected);
}

// The result follows the auto-run flag and not the starting state: Walk without it, Run with it.
INSTANTIATE_TEST_SUITE_P(
    Releases, ReleaseTest,
    ::testing::Values(ReleaseCase{"running_walks_on", false, MovementState::Run, MovementState::Walk},
                      ReleaseCase{"standing_walks_off", false, MovementState::Idle, MovementState::Walk},
                      ReleaseCase{"auto_run_keeps_running", true, MovementState::Run, MovementState::Run},
                      ReleaseCase{"auto_run_starts_running", true, MovementState::Walk, MovementState::Run}),
    CaseName());

// A stick event bound in a scene reaches the body by the method's name.
TEST_F(MovementStateTest, SceneEventsReachTheStickPhasesByName) {
    MakeBody();
    // Above the 0.7 threshold, so the drag called by name must end in Run.
    stick->valueMagnitude = 0.9f;
    ASSERT_TRUE(engine::core::Reflect::Invoke(*body, "JoystickDrag"));
    EXPECT_EQ(body->movementState, MovementState::Run);
    // Reflection takes the state as an int. The write has to go through the setter, because
    // storing the field alone would leave the animator's bools on the old state.
    ASSERT_TRUE(engine::core::Reflect::SetMember(*body, "MovementState", engine::core::Value(int(MovementState::Walk))));
    EXPECT_EQ(body->movementState, MovementState::Walk);
    EXPECT_TRUE(animator->GetBool("WalkState")) << "the property runs the entry";
}

} // namespace
} // namespace lurch::game::character::testing
