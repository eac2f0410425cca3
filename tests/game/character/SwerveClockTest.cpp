// The body's swerve clocks and what hangs on them: the turn layers, the drunk screen effect and
// the slow-down hint.
#include "game/camera/DrunkCameraEffect.h"
#include "tests/game/character/BodyFixture.h"

namespace lurch::game::character::testing {
namespace {

using H = HumanoidController;
using tuning::RemoteSettingsValues;

// Runs a body frame by frame and checks when its swerve clocks rise, drain, hold or are cut back,
// and what the clock values trigger. Tests that preset a clock enter the movement state first and
// write the clock afterwards, so that nothing done on entering the state can disturb the chosen
// value. Limits are probed on both sides, because a clock equal to its limit must not yet count as
// past it. Expected values follow from a frame of DT and rates per second: a running clock gains 1
// per second, and a draining one loses swerve time divided by restore time.
class SwerveClockTest : public BodyTest {};

TEST_F(SwerveClockTest, TheHumanWhoOnlyWalksNeverSwervesButABotDoes) {
    for (Role role : {Role::Human, Role::Bot}) {
        SCOPED_TRACE(role == Role::Human ? "human" : "bot");
        MakeBody(role);
        body->SetMovementState(MovementState::Walk);
        RunFor(4);
        const AnimatorWeights& w = body->weights;
        if (role == Role::Human) {
            EXPECT_EQ(body->swerveWalkTimer, 0);
            // One sum covers both sides, since no direction has to be known when neither layer may
            // rise.
            EXPECT_EQ(w.WalkTurnLeftLayerWeight + w.WalkTurnRightLayerWeight, 0);
        } else {
            EXPECT_FLOAT_EQ(body->swerveWalkTimer, 4);
            // Past the threshold (at most 2 s) the drawn side's layer has risen fully at 1 per second.
            const float side = body->swerveWalkDirection != 0 ? w.WalkTurnRightLayerWeight : w.WalkTurnLeftLayerWeight;
            EXPECT_GE(side, 1.0f);
            EXPECT_EQ(animator->GetLayerWeight(body->swerveWalkDirection != 0 ? H::WALK_TURN_RIGHT : H::WALK_TURN_LEFT), side);
        }
        runtime.Destroy(&body->GetSceneObject());
        Run();
    }
}

// The parameter is the state entered after running. Walking and standing must drain the run clock
// alike, so both share one set of numbers.
class DrainTest : public BodyTest, public ::testing::WithParamInterface<MovementState> {};

// With swerveTime 4 and restoreTime 8 a full run clock falls by 0.5 per second and is empty
// after 8 s of walking or standing.
TEST_P(DrainTest, AFullRunClockDrainsInTheRestoreTime) {
    MakeBody();
    race->swerveRestore = {4, 8};
    body->SetMovementState(MovementState::Run);
    body->SetMovementState(GetParam());
    body->swerveRunTimer = 4;
    RunFor(1);
    EXPECT_FLOAT_EQ(body->swerveRunTimer, 3.5f);
    // Together with the first second this makes 7.875 s, so 4 - 7.875 * 0.5 = 0.0625 is left. That
    // is exactly one frame's drain, which puts the next frame on 0 and the one after it on the
    // lower bound.
    RunFor(6.875f);
    EXPECT_FLOAT_EQ(body->swerveRunTimer, 0.0625f);
    Run();
    EXPECT_EQ(body->swerveRunTimer, 0);
    Run();
    EXPECT_EQ(body->swerveRunTimer, 0) << "the clock never goes below 0";
}

INSTANTIATE_TEST_SUITE_P(States, DrainTest, ::testing::Values(MovementState::Walk, MovementState::Idle),
                         [](const ::testing::TestParamInfo<MovementState>& p) { return p.param == MovementState::Walk ? "walking" : "standing"; });

// The race's default swerve time is 4, so 9 is first cut to 4 and then loses one frame's drain,
// giving 3.9375. Draining before the cut would give 4, and no cut at all 8.9375, so the value also
// fixes the order of the two steps.
TEST_F(SwerveClockTest, AnOverfullRunClockIsCutBackBeforeItFalls) {
    MakeBody();
    body->SetMovementState(MovementState::Run);
    body->SetMovementState(MovementState::Walk);
    body->swerveRunTimer = 9;
    Run();
    EXPECT_FLOAT_EQ(body->swerveRunTimer, 4 - 0.5f * DT);
}

TEST_F(SwerveClockTest, TheClockFallsOnceAFrameEvenWhileGettingUp) {
    MakeBody();
    body->SetMovementState(MovementState::Run);
    body->SetMovementState(MovementState::Idle);
    body->swerveRunTimer = 2;
    body->swerveWalkTimer = 1;
    animator->Play(H::GET_UP_FRONT, H::GET_UP, 0);
    Run(2); // the get-up drives stand_up_process from its first evaluation
    // Makes sure the get-up is really under way; otherwise the drain check below would only cover
    // plain standing.
    ASSERT_NE(body->standUpProcess, 0);
    EXPECT_EQ(body->swerveWalkTimer, 0);
    // Two frames at one drain each leave 1.875; a second drain per frame would leave 1.75.
    EXPECT_FLOAT_EQ(body->swerveRunTimer, 2 - 2 * 0.5f * DT) << "drained twice in a frame";
}

TEST_F(SwerveClockTest, UnscaledDrainFollowsRealTime) {
    MakeBody();
    body->SetMovementState(MovementState::Run);
    body->SetMovementState(MovementState::Idle);
    body->swerveRunTimer = 4;
    body->useUnscaledDeltaTime = true;
    engine::core::Time::SetTimeScale(0.25f);
    // Eight frames make one real second but only 0.25 s of scaled time, which would drain just
    // 0.125 and leave 3.875.
    Run(8);
    // The time scale is shared state outside the fixture's body, so it is put back before anything
    // else runs.
    engine::core::Time::SetTimeScale(1);
    EXPECT_FLOAT_EQ(body->swerveRunTimer, 3.5f) << "one real second at 0.5 per second";
}

// One row of the auto-run table. From a clock of 2, one second gives 3 when it rises, 1.5 when it
// drains at 0.5 per second and 2 when it is left alone.
struct AutoRunCase {
    const char* name;
    Role role;
    bool isPlayerFlagOnly; // neither human nor bot
    bool fingerDown;
    float expected; // the clock after one second of running, from 2
};

class AutoRunClockTest : public BodyTest, public ::testing::WithParamInterface<AutoRunCase> {};

TEST_P(AutoRunClockTest, RunClockUnderAutoRun) {
    const AutoRunCase& c = GetParam();
    RemoteSettingsValues::MAN_AUTO_RUN = true;
    MakeBody(c.role, [&](Player& p) {
        // Clears both flags, whatever the row's role has set, to get a body that is neither human
        // nor bot.
        if (c.isPlayerFlagOnly) p.isPlayer = p.isBot = false;
    });
    body->SetMovementState(MovementState::Run);
    body->swerveRunTime = 4;
    body->swerveRunTimer = 2;
    // Set for the bot row as well, where the clock must still rise: a held finger steadies only
    // the human.
    stick->isPointerDown = c.fingerDown;
    RunFor(1);
    EXPECT_FLOAT_EQ(body->swerveRunTimer, c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AutoRunClockTest,
    ::testing::Values(AutoRunCase{"human_finger_down_steadies", Role::Human, false, true, 1.5f},
                      AutoRunCase{"human_released_swerves", Role::Human, false, false, 3},
                      AutoRunCase{"bot_rises", Role::Bot, false, true, 3},
                      AutoRunCase{"neither_human_nor_bot_holds", Role::Bot, true, false, 2}),
    CaseName());

// A preset clock with the outcome expected after one frame; hints counts the requests made by the
// human, as a bot must make none.
struct HighClockCase {
    float clock;
    bool drunk;
    int hints;
};

class HighClockTest : public BodyTest, public ::testing::WithParamInterface<HighClockCase> {};

// With swerveRunTime 4: drunk past 3, the hint asked for past 4 (only by the human runner).
TEST_P(HighClockTest, DrunkEffectAndSlowDownHint) {
    const HighClockCase& c = GetParam();
    engine::core::SceneObject& effectObject = runtime.CreateObject("DrunkEffect");
    auto& effect = effectObject.AddComponent<camera::DrunkCameraEffect>();
    for (Role role : {Role::Human, Role::Bot}) {
        SCOPED_TRACE(role == Role::Human ? "human" : "bot");
        MakeBody(role, [&](Player& p) { p.drunkCameraEffect = &effect; });
        // Starts the effect at the opposite of the expected value, so the check passes only if the
        // body writes it in this frame, whether switching it on or off.
        effect.effectActive = !c.drunk;
        body->SetMovementState(MovementState::None); // the clocks stand still
        body->swerveRunTime = 4;
        body->swerveRunTimer = c.clock;
        Run();
        EXPECT_EQ(effect.effectActive, c.drunk) << c.clock;
        EXPECT_EQ(race->slowDownRequests, role == Role::Human ? c.hints : 0) << c.clock;
        runtime.Destroy(&body->GetSceneObject());
        // The request count lives on the race and is not reset there, so the race goes too and the
        // next role starts counting from 0.
        runtime.Destroy(&race->GetSceneObject());
        Run();
    }
}

// The rows at exactly 3 and 4 show that both limits are strict: 3.0 is not yet drunk and 4.0 does
// not yet ask for the hint.
INSTANTIATE_TEST_SUITE_P(Clocks, HighClockTest,
                         ::testing::Values(HighClockCase{2.9f, false, 0}, HighClockCase{3.0f, false, 0},
                                           HighClockCase{3.1f, true, 0}, HighClockCase{4.0f, true, 0},
                                           HighClockCase{4.1f, true, 1}));

TEST_F(SwerveClockTest, RunSwerveVeersToTheDrawnSideOncePastItsTime) {
    MakeBody();
    body->SetMovementState(MovementState::Run);
    // Direction 0 is the left side. It is written after Run is entered so that the test, not a
    // draw, decides the side.
    body->swerveRunDirection = 0;
    body->swerveRunTimer = 3.875f; // one frame short of the level's 4
    Run();
    EXPECT_EQ(body->weights.RunTurnLeftLayerWeight, 0) << "a clock equal to its time does not swerve";
    Run();
    // The first frame brings the clock to 4 and the second to 4.125, so the layer has risen for a
    // single frame.
    EXPECT_FLOAT_EQ(body->weights.RunTurnLeftLayerWeight, DT);
    EXPECT_EQ(body->weights.RunTurnRightLayerWeight, 0);
    EXPECT_FLOAT_EQ(animator->GetLayerWeight(H::RUN_TURN_LEFT), DT);
}

} // namespace
} // namespace lurch::game::character::testing
