// The swerve clocks through the real "UpdateSystems": what each walk or run request, and each
// run without one, does to the walk and run clocks, thresholds and sides.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "tests/game/entities/CharacterFixture.h"

namespace lurch::game::entities::testing {
namespace {

using tuning::RemoteSettingsValues;

// What a run did to a field, against the value it had before.
enum class Clock { KEPT, ZERO, DT, PLUS_DT };
// A kept value is compared exactly, while a drawn one is random and can be checked only against
// its allowed range.
enum class Draw { KEPT, DRAWN };

// One row describes two runs. The first six expectations compare the run that carries the action
// with SENTINEL; the last two compare the following run, which has no request, with the result of
// the first.
struct SwerveRow {
    const char* situation;
    const char* from;   // "Idle", "Walk" or "Run"
    const char* action; // "walk" (a drag step below the threshold), "end", "run" or "none"
    Clock walkTimer;
    Draw walkTime;
    Draw walkDirection;
    Clock runTimer;
    Draw runTime;
    Draw runDirection;
    // The run after it, without a request.
    Clock nextWalkTimer;
    Clock nextRunTimer;
};

// GoogleTest finds this by argument-dependent lookup and prints the situation for a failing row
// instead of the struct's raw bytes.
void PrintTo(const SwerveRow& row, std::ostream* out) { *out << row.situation; }

// Values no system would write, so "kept" and "drawn" cannot be mistaken for each other.
constexpr C::Swerve SENTINEL{0.5f, -1, 0, 0, 7, 0.25f, -1, 0, 0, 7};

// Each test starts with a player and a stick that have already been through one run. A test then
// picks an action with Act, calls Run and compares SwerveOf() with what it held before, through
// the three static checks.
class SwerveTest : public CharacterSceneTest {
protected:
    void SetUp() override {
        CharacterSceneTest::SetUp();
        // The walk bounds (1 to 3) and the run bounds (2 to 4) differ at both ends, so a threshold
        // drawn from the wrong pair can be noticed. Between 2 and 3 the two cannot be told apart.
        RemoteSettingsValues::MAN_WALK_TURN_MIN = 1;
        RemoteSettingsValues::MAN_WALK_TURN_MAX = 3;
        RemoteSettingsValues::MAN_RUN_TURN_MIN = 2;
        RemoteSettingsValues::MAN_RUN_TURN_MAX = 4;
        AddPlayer();
        AddStick();
        Run();
    }
    // Any other word, such as "none", delivers nothing, which is how a row asks for a run without
    // a request.
    void Act(const std::string& action) {
        if (action == "walk") DeflectRight(0.3f);
        if (action == "run") DeflectRight(0.9f);
        if (action == "end") EndDrag();
    }
    // DT means that the clock was zeroed and then advanced in the same run, ZERO that it was
    // zeroed and not advanced. Inside this function plain DT is the frame length, hence the
    // qualified Clock::DT. Exact comparison works for PLUS_DT because the expected value is made
    // by the same single addition, for example 0.5 + DT.
    static void CheckClock(Clock expected, float before, float after, const char* field) {
        switch (expected) {
        case Clock::KEPT: EXPECT_EQ(after, before) << field << " kept"; break;
        case Clock::ZERO: EXPECT_EQ(after, 0) << field << " reset"; break;
        case Clock::DT: EXPECT_EQ(after, DT) << field << " reset, then one frame"; break;
        case Clock::PLUS_DT: EXPECT_EQ(after, before + DT) << field << " advanced"; break;
        }
    }
    static void CheckTime(Draw expected, float before, float after, float min, float max, const char* field) {
        if (expected == Draw::KEPT) {
            EXPECT_EQ(after, before) << field << " kept";
        } else {
            // Both ends are allowed. The sentinel threshold of -1 lies below either range, so a
            // draw that did not happen fails here.
            EXPECT_GE(after, min) << field << " drawn";
            EXPECT_LE(after, max) << field << " drawn";
        }
    }
    static void CheckSide(Draw expected, int before, int after, const char* field) {
        if (expected == Draw::KEPT)
            EXPECT_EQ(after, before) << field << " kept";
        else
            EXPECT_TRUE(after == 0 || after == 1) << field << " drawn, got " << after;
    }
};

using enum Clock;
// Shorthand for the table: K for a field left as it was, N for one newly drawn.
constexpr Draw K = Draw::KEPT, N = Draw::DRAWN;
// The columns follow SwerveRow's fields. In the second row, for example, the walk clock goes from
// 0.5 to DT and the run clock from 0.25 to 0; one run later the walk clock is at DT + DT and the
// run clock still at 0.
const SwerveRow ROWS[] = {
    {"WalkRequestedFromIdle", "Idle", "walk", ZERO, N, N, KEPT, K, N, PLUS_DT, ZERO},
    {"WalkRequestedWhileWalkingByADragStep", "Walk", "walk", DT, K, N, ZERO, K, K, PLUS_DT, ZERO},
    {"WalkRequestedWhileWalkingByADragEnd", "Walk", "end", DT, K, N, ZERO, K, K, PLUS_DT, ZERO},
    {"WalkRequestedWhileRunningByADragStep", "Run", "walk", ZERO, N, K, PLUS_DT, K, N, PLUS_DT, ZERO},
    {"WalkRequestedWhileRunningByADragEnd", "Run", "end", ZERO, N, K, PLUS_DT, K, N, PLUS_DT, ZERO},
    {"WalkingWithoutRequest", "Walk", "none", PLUS_DT, K, K, ZERO, K, K, PLUS_DT, ZERO},
    {"RunRequestedFromIdle", "Idle", "run", KEPT, K, K, ZERO, N, K, KEPT, DT},
    {"RunRequestedFromWalk", "Walk", "run", PLUS_DT, K, K, ZERO, N, K, KEPT, DT},
    {"RunningWithoutRequest", "Run", "none", KEPT, K, K, PLUS_DT, K, K, KEPT, PLUS_DT},
    {"RunningWithAnotherRunRequest", "Run", "run", KEPT, K, K, PLUS_DT, K, K, KEPT, PLUS_DT},
    {"StandingWithoutRequest", "Idle", "none", KEPT, K, K, KEPT, K, K, KEPT, KEPT},
};

// The fixture supplies SetUp and the checks, and WithParamInterface supplies GetParam, which
// TEST_P needs.
class SwerveRowTest : public SwerveTest, public ::testing::WithParamInterface<SwerveRow> {};

TEST_P(SwerveRowTest, MovesTheClocksAsTheSwerveTableSays) {
    const SwerveRow& row = GetParam();
    if (std::string(row.from) == "Walk") Act("walk");
    if (std::string(row.from) == "Run") Act("run");
    Run();
    // The row's numbers hold only for this starting state, so the test stops here if it was not
    // reached.
    ASSERT_EQ(StateOf(player), row.from);

    // Written after the starting state is reached, so that draws made on the way there are wiped
    // out, and before the action, so that the next run is the only one measured.
    SwerveOf() = SENTINEL;
    Act(row.action);
    Run();
    // Copied, because the next run changes the component and the second pair of checks needs these
    // values as its "before".
    const C::Swerve after = SwerveOf();
    CheckClock(row.walkTimer, SENTINEL.walkTimer, after.walkTimer, "walkTimer");
    CheckTime(row.walkTime, SENTINEL.walkTime, after.walkTime, 1, 3, "walkTime");
    CheckSide(row.walkDirection, SENTINEL.walkDirection, after.walkDirection, "walkDirection");
    CheckClock(row.runTimer, SENTINEL.runTimer, after.runTimer, "runTimer");
    CheckTime(row.runTime, SENTINEL.runTime, after.runTime, 2, 4, "runTime");
    CheckSide(row.runDirection, SENTINEL.runDirection, after.runDirection, "runDirection");

    Run();
    const C::Swerve next = SwerveOf();
    CheckClock(row.nextWalkTimer, after.walkTimer, next.walkTimer, "next run's walkTimer");
    CheckClock(row.nextRunTimer, after.runTimer, next.runTimer, "next run's runTimer");
}

// GoogleTest accepts only letters, digits and underscores in these names and wants them unique, so
// the situations are written without spaces.
std::string RowName(const ::testing::TestParamInfo<SwerveRow>& row) { return row.param.situation; }

INSTANTIATE_TEST_SUITE_P(SwerveTable, SwerveRowTest, ::testing::ValuesIn(ROWS), RowName);

// Each step requests a walk again and so restarts the walk clock. Without the restart it would
// grow by DT per run and pass the limit within the 40 steps.
TEST_F(SwerveTest, WhileSteeringBelowTheRunThresholdTheWalkClockNeverPassesOneFrame) {
    BeginDrag(0, 0);
    for (int i = 0; i < 40; ++i) {
        Drag(float(10 + i), 5);
        Run();
        EXPECT_LE(SwerveOf().walkTimer, DT);
    }
}

// A range of zero width takes the chance out of the draw, so exact comparison is possible. Going
// back and forth between 0.9 and 0.2 enters running and walking in turn, which forces a new draw
// of both thresholds on each pass.
TEST_F(SwerveTest, EqualBoundsGiveThatExactThresholdEveryTime) {
    RemoteSettingsValues::MAN_WALK_TURN_MIN = RemoteSettingsValues::MAN_WALK_TURN_MAX = 1.75f;
    RemoteSettingsValues::MAN_RUN_TURN_MIN = RemoteSettingsValues::MAN_RUN_TURN_MAX = 0.5f;
    for (int i = 0; i < 5; ++i) {
        DeflectRight(0.9f);
        Run();
        EXPECT_EQ(SwerveOf().runTime, 0.5f);
        DeflectRight(0.2f);
        Run();
        EXPECT_EQ(SwerveOf().walkTime, 1.75f);
    }
}

} // namespace
} // namespace lurch::game::entities::testing
