// Knock-back through the real "UpdateSystems": the record's timeline, who can be knocked back,
// and the stagger layers it drives.
#include <gtest/gtest.h>

#include "tests/game/entities/CharacterFixture.h"

namespace lurch::game::entities::testing {
namespace {

// These tests push a character through the update systems with a stick deflection and a collider
// touch, then read the resulting record and animator layer weights. SetUp adds the player and the
// stick and does one run, so each test starts from Idle and has to deflect the stick before a
// touch can take hold. Touch only places the collision record; the following Run decides whether
// it becomes a knock-back. Timers and weights both move by DT per run, so the expected values are
// counts of runs times DT.
class KnockbackTest : public CharacterSceneTest {
protected:
    void SetUp() override {
        CharacterSceneTest::SetUp();
        AddPlayer();
        AddStick();
        Run();
    }
    // What a knock-back collider does when it touches the character's body.
    void Touch() { World().Replace(player, C::CollidingWithKnockbackObject{}); }
};

TEST_F(KnockbackTest, TheRecordIsMadeInRunZeroAndRemovedInTheFirstRunItsTimerPassesTwo) {
    DeflectRight(0.3f);
    Run();
    ASSERT_EQ(StateOf(player), "Walk");
    Touch();
    Run(); // run 0
    ASSERT_TRUE(Has<C::KnockbackState>(player));
    // Taken by value, since the stored record keeps ageing and this one has to stay at its run 0
    // values for the direction check below.
    const C::KnockbackState made = Get<C::KnockbackState>(player);
    EXPECT_EQ(made.timer, DT) << "aged in the run that made it";
    EXPECT_EQ(made.lifetime, 2);
    EXPECT_FALSE(made.playerWasInRunState);
    EXPECT_TRUE(made.direction == 0 || made.direction == 1);
    EXPECT_EQ(Weights().WalkBackLayerWeight, DT) << "the stagger shows from run 0 on";
    EXPECT_FALSE(Has<C::CollidingWithKnockbackObject>(player));

    Run(15); // runs 1..15
    ASSERT_TRUE(Has<C::KnockbackState>(player)) << "a timer of exactly 2 has not passed its lifetime";
    // Sixteen runs have aged the timer by now, run 0 included, so DT is 2 / 16 = 0.125.
    EXPECT_EQ(Get<C::KnockbackState>(player).timer, 2);
    EXPECT_EQ(Get<C::KnockbackState>(player).direction, made.direction);
    // Sixteen steps of DT would add up to 2, so the weight is capped at 1.
    EXPECT_EQ(Weights().WalkBackLayerWeight, 1);

    Run(); // run 16: 2.125
    EXPECT_FALSE(Has<C::KnockbackState>(player));
    EXPECT_EQ(Weights().WalkBackLayerWeight, 1 - DT) << "the layers fall in the run that removed it";
}

TEST_F(KnockbackTest, ASecondTouchDuringAKnockbackChangesNothing) {
    DeflectRight(0.9f);
    Run();
    Touch();
    Run(3);
    // A copy again: a reference would follow the live record, and the checks below would compare
    // it with itself.
    const C::KnockbackState running = Get<C::KnockbackState>(player);
    EXPECT_TRUE(running.playerWasInRunState);
    for (int i = 0; i < 8; ++i) {
        Touch();
        Run();
    }
    const C::KnockbackState later = Get<C::KnockbackState>(player);
    // Three runs give 0.375 and eight more give 1.375. That is short of the lifetime of 2, so this
    // is still the first record, and a restart by any touch would show as a smaller timer.
    EXPECT_EQ(later.timer, running.timer + 8 * DT);
    EXPECT_EQ(later.direction, running.direction);
    EXPECT_TRUE(later.playerWasInRunState);
}

TEST_F(KnockbackTest, AStandingCharacterIsNeverKnockedBack) {
    ASSERT_EQ(StateOf(player), "Idle");
    Touch();
    Run();
    EXPECT_FALSE(Has<C::KnockbackState>(player));
    EXPECT_FALSE(Has<C::CollidingWithKnockbackObject>(player));
}

TEST_F(KnockbackTest, OnlyCharactersThatCanBeKnockedBackAre) {
    DeflectRight(0.9f);
    Run();
    // Removed only after the character is running, so the missing record cannot be put down to
    // standing still.
    World().Delete<C::CanKnockback>(player);
    Touch();
    Run();
    EXPECT_FALSE(Has<C::KnockbackState>(player));
}

TEST_F(KnockbackTest, AKnockbackWhileRunningKeepsTheRunRuleAfterSwitchingToWalk) {
    DeflectRight(0.9f);
    Run();
    Touch();
    Run();
    const int side = Get<C::KnockbackState>(player).direction;
    DeflectRight(0.2f);
    Run(4);
    ASSERT_EQ(StateOf(player), "Walk");
    ASSERT_TRUE(Has<C::KnockbackState>(player));
    const float runBack = side == 0 ? Weights().RunBackLeftLayerWeight : Weights().RunBackRightLayerWeight;
    const float otherSide = side == 0 ? Weights().RunBackRightLayerWeight : Weights().RunBackLeftLayerWeight;
    // One run at the far deflection and four at the near one each add DT, 0.625 in all: the climb
    // goes on across the change to Walk.
    EXPECT_EQ(runBack, 5 * DT);
    EXPECT_EQ(otherSide, 0);
    EXPECT_EQ(Weights().WalkBackLayerWeight, 0);
}

TEST_F(KnockbackTest, TheDrawnSideSelectsTheRunBackLayer) {
    // Over many knock-backs both sides come up, and each raises only its own layer.
    bool seen[2] = {false, false};
    DeflectRight(0.9f);
    Run();
    for (int k = 0; k < 12; ++k) {
        C::AnimatorWeights& w = Weights();
        // Starting halfway leaves room to move both ways: with DT at 0.125 the drawn side reads
        // 0.625 and the other 0.375. From 0 a fall could not be seen.
        w.RunBackLeftLayerWeight = w.RunBackRightLayerWeight = 0.5f;
        Touch();
        Run();
        const int side = Get<C::KnockbackState>(player).direction;
        seen[side] = true;
        EXPECT_EQ(Weights().RunBackLeftLayerWeight, side == 0 ? 0.5f + DT : 0.5f - DT);
        EXPECT_EQ(Weights().RunBackRightLayerWeight, side == 1 ? 0.5f + DT : 0.5f - DT);
        // A touch during a running knock-back is ignored, so the record has to go before the next
        // pass can draw a side again.
        World().Delete<C::KnockbackState>(player);
    }
    EXPECT_TRUE(seen[0] && seen[1]);
}

} // namespace
} // namespace lurch::game::entities::testing
