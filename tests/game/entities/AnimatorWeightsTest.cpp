// Animator layer weights, speeds and variants through the real "UpdateSystems", read back from
// a real animator.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/game/entities/CharacterFixture.h"

namespace lurch::game::entities::testing {
namespace {

using tuning::RemoteSettingsValues;

// Checks the layer weights, speeds and random variants that the systems compute each run, both in
// the character's record and on the animator it drives. A typical test fills PlayerEntityParts,
// adds the character, feeds the stick pointer events between runs and then compares exact amounts.
// One run is one frame of 0.125 s, so a rate of 1 per second moves a weight by 0.125. The first
// run normally puts the character into Idle, which already moves weights, so tests that go on to
// another state allow for it. Weights() returns the live record, and tests that need earlier
// values copy it.
class AnimatorWeightsTest : public CharacterSceneTest {
protected:
    float Layer(int layer) const { return animator->GetLayerWeight(layer); }
};

TEST_F(AnimatorWeightsTest, TheRunLayerRisesAtItsRateAndStaysFull) {
    PlayerEntityParts parts;
    parts.weights = UnitRates();
    parts.weights.IncreaseRunStateWeightMultiplier = 2;
    AddPlayer(parts);
    AddStick();
    Run();
    DeflectRight(1);
    Run(); // the state entries come before the weights: this run already raises Run
    ASSERT_EQ(StateOf(player), "Run");
    Run(2);
    // Rate 2 gives 0.25 per run, and the run that entered the state counts, so three runs make
    // 0.75. Multiples of 0.25 are exact in a float, which allows the plain equality.
    EXPECT_EQ(Weights().RunStateWeight, 0.75f);
    Run(); // 0.5 s of running
    EXPECT_EQ(Weights().RunStateWeight, 1);
    EXPECT_EQ(Layer(RUN), 1);
    Run(8);
    EXPECT_EQ(Weights().RunStateWeight, 1) << "clamped";
    EXPECT_EQ(Weights().IdleStateWeight, DT) << "Idle rose in its one run and is left as it was";
}

TEST_F(AnimatorWeightsTest, WalkingAfterRunningLowersRunRaisesWalkAndLeavesIdle) {
    PlayerEntityParts parts;
    parts.weights = UnitRates();
    parts.weights.RunStateWeight = 1;
    parts.weights.IdleStateWeight = 0.5f;
    parts.weights.DecreaseRunStateWeightMultiplier = 0.5f;
    AddPlayer(parts);
    AddStick();
    Run();
    DeflectRight(0.9f);
    Run();
    ASSERT_EQ(StateOf(player), "Run");
    // A copy, not a reference, because the runs below change the live record.
    const C::AnimatorWeights before = Weights();
    EndDrag();
    Run();
    ASSERT_EQ(StateOf(player), "Walk");
    Run(3);
    // Four runs, not three: the run that enters Walk already moves the weights. At rate 0.5 Run
    // loses 0.25 while Walk gains 0.5 at rate 1.
    EXPECT_FLOAT_EQ(Weights().RunStateWeight, before.RunStateWeight - 0.5f * 4 * DT);
    EXPECT_FLOAT_EQ(Weights().WalkStateWeight, before.WalkStateWeight + 4 * DT);
    EXPECT_EQ(Weights().IdleStateWeight, before.IdleStateWeight);
    EXPECT_FLOAT_EQ(Layer(RUN), Weights().RunStateWeight);
    EXPECT_FLOAT_EQ(Layer(WALK), Weights().WalkStateWeight);
}

TEST_F(AnimatorWeightsTest, IdleRaisesIdleAndLowersTheOtherStateLayers) {
    PlayerEntityParts parts;
    parts.weights = UnitRates();
    parts.weights.WalkStateWeight = 0.5f;
    parts.weights.RunStateWeight = 1;
    AddPlayer(parts);
    Run(2); // Idle from the first run on: its entry comes before the weights
    EXPECT_EQ(Weights().IdleStateWeight, 2 * DT);
    // Standing lowers both other state layers, whereas walking leaves Idle where it was. After two
    // runs Walk is at 0.25 and Run at 0.75.
    EXPECT_EQ(Weights().WalkStateWeight, 0.5f - 2 * DT);
    EXPECT_EQ(Weights().RunStateWeight, 1 - 2 * DT);
    EXPECT_EQ(Layer(IDLE), Weights().IdleStateWeight);
}

TEST_F(AnimatorWeightsTest, AWeightWithNoStateTagYetDoesNotMove) {
    PlayerEntityParts parts;
    parts.weights = UnitRates();
    // Neither 0 nor 1, so a wrong rise or a wrong fall would both show.
    parts.weights.IdleStateWeight = 0.25f;
    AddPlayer(parts);
    World().Delete<C::EnterToIdleState>(player); // never asked for a state
    Run(4);
    EXPECT_EQ(Weights().IdleStateWeight, 0.25f);
    EXPECT_EQ(StateOf(player), "none");
}

TEST_F(AnimatorWeightsTest, SwerveLayersRiseOnlyOnceTheClockIsStrictlyPastItsThreshold) {
    // Equal bounds leave the random draw one possible result, a threshold of exactly 1 s.
    RemoteSettingsValues::MAN_WALK_TURN_MIN = RemoteSettingsValues::MAN_WALK_TURN_MAX = 1;
    PlayerEntityParts parts;
    parts.weights = UnitRates();
    parts.weights.WalkTurnLeftLayerWeight = parts.weights.WalkTurnRightLayerWeight = 0.5f;
    AddPlayer(parts);
    AddStick();
    Run();
    DeflectRight(0.3f);
    EndDrag(); // let go: the walk swerve starts walkTime (1 s) later
    Run();
    // The side is drawn at random, so the test reads it and works out which layer should rise.
    // Nonzero means right.
    const int side = SwerveOf().walkDirection;
    const float rises = side != 0 ? WALK_TURN_RIGHT : WALK_TURN_LEFT;
    const float falls = side != 0 ? WALK_TURN_LEFT : WALK_TURN_RIGHT;
    while (SwerveOf().walkTimer < 1) Run();
    // The boundary case needs the clock to equal the threshold exactly. Eight steps of 0.125 add
    // up to 1 without rounding, so the loop stops right on it.
    ASSERT_EQ(SwerveOf().walkTimer, SwerveOf().walkTime) << "DT divides the threshold";
    const float atThreshold = Layer(int(rises));
    EXPECT_LT(atThreshold, 0.5f) << "equal to the threshold: both sides fall";
    EXPECT_EQ(Layer(int(falls)), atThreshold);
    Run();
    EXPECT_FLOAT_EQ(Layer(int(rises)), atThreshold + DT) << "one frame past it the drawn side rises";
    // The lower bound is needed because a falling weight stops at 0.
    EXPECT_FLOAT_EQ(Layer(int(falls)), std::max(0.0f, atThreshold - DT));
}

TEST_F(AnimatorWeightsTest, RunSwerveLayerOfTheDrawnSideRisesAndFallsWhenWalkingAgain) {
    RemoteSettingsValues::MAN_RUN_TURN_MIN = RemoteSettingsValues::MAN_RUN_TURN_MAX = 0.25f;
    PlayerEntityParts parts;
    parts.runDirection = 1;
    AddPlayer(parts);
    AddStick();
    Run();
    DeflectRight(0.9f);
    // The first run enters the state with the clock at 0, so run n ends at (n - 1) * 0.125. The
    // clock is strictly past 0.25 in runs 4, 5 and 6 (0.375, 0.5, 0.625), hence three rises and a
    // weight of 0.375.
    Run(6); // runTimer 5 DT = 0.625: three runs past the threshold
    EXPECT_FLOAT_EQ(Weights().RunTurnRightLayerWeight, 3 * DT);
    EXPECT_EQ(Weights().RunTurnLeftLayerWeight, 0);
    EXPECT_FLOAT_EQ(Layer(RUN_TURN_RIGHT), 3 * DT);
    DeflectRight(0.2f);
    Run(); // still running in this run (and a new run side is drawn)
    // Copied after the last running frame, since that run may still raise a layer; the fall is
    // measured from here.
    const C::AnimatorWeights walking = Weights();
    Run(); // walking: the run clock is held at 0, so both run-swerve layers fall
    EXPECT_FLOAT_EQ(Weights().RunTurnRightLayerWeight, std::max(0.0f, walking.RunTurnRightLayerWeight - DT));
    EXPECT_FLOAT_EQ(Weights().RunTurnLeftLayerWeight, std::max(0.0f, walking.RunTurnLeftLayerWeight - DT));
    EXPECT_EQ(SwerveOf().runTimer, 0);
}

struct KnockbackCase {
    bool wasRunning;
    int direction;
    float runBackLeft, runBackRight, walkBack; // after one run from 0.5 each, rates 1
};

// The record's running flag chooses between the two run layers and the walk layer, and its
// direction picks left (0) or right (1) among the run layers. For a walker the direction makes no
// difference. Every layer starts at 0.5, so one run shows a rise as 0.625 and a fall as 0.375.
TEST_F(AnimatorWeightsTest, KnockbackLayersFollowTheKnockbackRecordAndFallWithoutIt) {
    const float up = 0.5f + DT, down = 0.5f - DT;
    const KnockbackCase cases[] = {
        {true, 0, up, down, down},
        {true, 1, down, up, down},
        {true, 2, 0.5f, 0.5f, 0.5f}, // another side: nothing moves
        {false, 0, down, down, up},
        {false, 1, down, down, up},
    };
    PlayerEntityParts parts;
    parts.weights = UnitRates();
    AddPlayer(parts);
    // Gets the character's first run out of the way before any weight is preset.
    Run();
    for (const KnockbackCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.wasRunning) + " " + std::to_string(c.direction));
        C::AnimatorWeights& w = Weights();
        // Back to 0.5 each time, so no case builds on the result of the one before it.
        w.RunBackLeftLayerWeight = w.RunBackRightLayerWeight = w.WalkBackLayerWeight = 0.5f;
        // Adds the record for the first case and overwrites it for the later ones.
        World().Replace(player, C::KnockbackState{0, 100, c.wasRunning, c.direction});
        Run();
        EXPECT_FLOAT_EQ(Weights().RunBackLeftLayerWeight, c.runBackLeft);
        EXPECT_FLOAT_EQ(Weights().RunBackRightLayerWeight, c.runBackRight);
        EXPECT_FLOAT_EQ(Weights().WalkBackLayerWeight, c.walkBack);
        EXPECT_FLOAT_EQ(Layer(RUN_BACK_LEFT), c.runBackLeft);
        EXPECT_FLOAT_EQ(Layer(RUN_BACK_RIGHT), c.runBackRight);
        EXPECT_FLOAT_EQ(Layer(WALK_BACK), c.walkBack);
    }
    // With the record gone, the layers must fall rather than hold the last case's values.
    World().Delete<C::KnockbackState>(player);
    Weights().RunBackLeftLayerWeight = Weights().RunBackRightLayerWeight = Weights().WalkBackLayerWeight = 0.5f;
    Run();
    EXPECT_FLOAT_EQ(Weights().RunBackLeftLayerWeight, down);
    EXPECT_FLOAT_EQ(Weights().RunBackRightLayerWeight, down);
    EXPECT_FLOAT_EQ(Weights().WalkBackLayerWeight, down);
}

TEST_F(AnimatorWeightsTest, WithoutCanKnockbackTheStaggerLayersAreLeftAlone) {
    PlayerEntityParts parts;
    parts.weights = UnitRates();
    parts.weights.WalkBackLayerWeight = 0.5f;
    AddPlayer(parts);
    World().Delete<C::CanKnockback>(player);
    Run(3);
    // With the tag but no knockback record the layer would have fallen three times, to 0.125;
    // without the tag it is not touched.
    EXPECT_EQ(Weights().WalkBackLayerWeight, 0.5f);
}

TEST_F(AnimatorWeightsTest, AnEmptyAnimatorSkipsTheAnimatorButTheRecordStillChanges) {
    AddPlayer();
    // Clears only the reference in the character's record. The fixture's own animator pointer
    // stays valid, so the checks below can see that nothing was written to it.
    Get<C::CharacterAnimatorComponent>(player).animator = nullptr;
    Run(3);
    EXPECT_EQ(StateOf(player), "Idle");
    EXPECT_EQ(Weights().IdleStateWeight, 3 * DT);
    EXPECT_EQ(Layer(IDLE), 0) << "the animator was not written";
    EXPECT_FALSE(animator->GetBool("IdleState"));
}

// A draw leaves out the previous value, so with two values only the other one remains. The checks
// hold whichever value comes first and do not depend on the random seed.
TEST_F(AnimatorWeightsTest, TwoAvailableValuesAlternateStrictly) {
    PlayerEntityParts parts;
    parts.idleValues = {4, 7};
    // Nonzero on purpose: AddPlayer replaces an interval of 0 with 1000 s, which would allow no
    // draw in this test.
    parts.idleInterval = DT;
    parts.walkValues = {4, 7};
    parts.walkInterval = 2 * DT;
    AddPlayer(parts);
    std::vector<int> idle, walk;
    for (int i = 0; i < 12; ++i) {
        Run();
        idle.push_back(animator->GetInt("random_idle"));
        walk.push_back(animator->GetInt("random_walk"));
    }
    for (std::size_t i = 1; i < idle.size(); ++i) {
        EXPECT_NE(idle[i], idle[i - 1]) << "run " << i;
        EXPECT_TRUE(idle[i] == 4 || idle[i] == 7);
    }
    // The walk variant draws every second run (runs 1, 3, 5 ...) and holds its value between.
    EXPECT_EQ(walk[0], 0);
    // The walk clock needs two runs to reach its interval, so draws fall on the odd indices;
    // comparing two apart sets each draw against the one before.
    for (std::size_t i = 3; i < walk.size(); i += 2) EXPECT_NE(walk[i], walk[i - 2]) << "run " << i;
    // Starts at 2 because index 0 comes before the first draw and still shows the animator's
    // initial 0.
    for (std::size_t i = 2; i < walk.size(); i += 2) EXPECT_EQ(walk[i], walk[i - 1]) << "between draws, run " << i;
}

TEST_F(AnimatorWeightsTest, FewerThanTwoValuesKeepTheLastDrawInsteadOfFailing) {
    PlayerEntityParts parts;
    parts.idleValues = {5};
    parts.idleInterval = DT;
    AddPlayer(parts);
    // Written after the character exists because AddPlayer fills an empty walk list with {0, 1,
    // 2}, so empty parts could not produce this case.
    Get<C::UpdateRandomWalkAnimatorProperty>(player) = {0, DT, {}, {}, 0};
    Run(6);
    // Leaving out the previous value would leave nothing to choose from after the first draw, so 5
    // has to stay over the later intervals.
    EXPECT_EQ(animator->GetInt("random_idle"), 5);
    EXPECT_EQ(animator->GetInt("random_walk"), 0);
}

TEST_F(AnimatorWeightsTest, SpeedsFollowTheTuningValuesWithinOneRun) {
    RemoteSettingsValues::MAN_SPEED_WALK = 0.8f;
    RemoteSettingsValues::MAN_SPEED_RUN = 1.4f;
    AddPlayer();
    Run();
    EXPECT_EQ(animator->GetFloat("man_speed_walk"), 0.8f);
    EXPECT_EQ(animator->GetFloat("man_speed_run"), 1.4f);
    // Changed while the character is running; the next run must pick it up without an update
    // record being sent.
    RemoteSettingsValues::MAN_SPEED_RUN = 2.5f;
    Run();
    EXPECT_EQ(animator->GetFloat("man_speed_run"), 2.5f);

    // A character without DrunkardTag is not given the speeds.
    World().Delete<C::DrunkardTag>(player);
    RemoteSettingsValues::MAN_SPEED_RUN = 3;
    Run();
    // The tuning value is now 3, so the old 2.5 shows that the write was skipped and not merely
    // repeated.
    EXPECT_EQ(animator->GetFloat("man_speed_run"), 2.5f);
}

TEST_F(AnimatorWeightsTest, TuningValuesArrivingWithANewCharacterReachItsAnimatorInThatRun) {
    RemoteSettingsValues::MAN_SPEED_WALK = 0.6f;
    AddPlayer();
    // What the tuning store does after a binder pass: a RemoteSettingsUpdated of its own.
    World().Replace(World().NewEntity(), C::RemoteSettingsUpdated{});
    Run();
    EXPECT_EQ(animator->GetFloat("man_speed_walk"), 0.6f);
    // Both records are gone by the end of the run, so later runs do not handle the same update or
    // start again.
    EXPECT_EQ(World().Count<C::RemoteSettingsUpdated>(), 0u) << "one run only";
    EXPECT_EQ(World().Count<C::Start>(), 0u);
}

} // namespace
} // namespace lurch::game::entities::testing
