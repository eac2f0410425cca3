// The body's animator layers: state layers, knock-back layers and the animation variants, and
// the weighted draw behind the walk variant.
#include <cmath>
#include <limits>
#include <set>

#include "tests/game/character/BodyFixture.h"

namespace lurch::game::character::testing {
namespace {

using H = HumanoidController;

class LayersTest : public BodyTest {};

struct StateLayerCase {
    const char* name;
    MovementState state;
    float idle, walk, run; // after 0.25 s from 0.5 each
};

class StateLayerTest : public BodyTest, public ::testing::WithParamInterface<StateLayerCase> {};

// Idle, Walk, Run are stacked: in Run only Run rises and the layers under it keep their weight.
TEST_P(StateLayerTest, TheStateLayerRisesAndThoseAboveFall) {
    const StateLayerCase& c = GetParam();
    MakeBody();
    body->SetMovementState(c.state);
    body->weights.IdleStateWeight = body->weights.WalkStateWeight = body->weights.RunStateWeight = 0.5f;
    Run(2);
    EXPECT_FLOAT_EQ(body->weights.IdleStateWeight, c.idle);
    EXPECT_FLOAT_EQ(body->weights.WalkStateWeight, c.walk);
    EXPECT_FLOAT_EQ(body->weights.RunStateWeight, c.run);
    EXPECT_FLOAT_EQ(animator->GetLayerWeight(H::RUN), c.run);
    if (c.state != MovementState::Run) {
        EXPECT_FLOAT_EQ(animator->GetLayerWeight(H::WALK), c.walk);
    }
}

INSTANTIATE_TEST_SUITE_P(States, StateLayerTest,
                         ::testing::Values(StateLayerCase{"idle", MovementState::Idle, 0.75f, 0.25f, 0.25f},
                                           StateLayerCase{"walk", MovementState::Walk, 0.5f, 0.75f, 0.25f},
                                           StateLayerCase{"run", MovementState::Run, 0.5f, 0.5f, 0.75f}),
                         CaseName());

// Running, side 1: RunBackRight rises while RunBackLeft and WalkBack fall for the 2 s of the
// knock-back (its last frame included), then all three fall.
TEST_F(LayersTest, KnockbackWhileRunningToTheRightLastsTwoSeconds) {
    MakeBody();
    AnimatorWeights& w = body->weights;
    w.IncreaseRunBackRightLayerWeightMultiplier = 0.25f;
    w.DecreaseRunBackRightLayerWeightMultiplier = 0.25f;
    w.DecreaseRunBackLeftLayerWeightMultiplier = 0.25f;
    w.DecreaseWalkBackLayerWeightMultiplier = 0.25f;
    w.RunBackLeftLayerWeight = w.WalkBackLayerWeight = 1;
    body->SetMovementState(MovementState::Run);
    body->Knockback();
    ASSERT_TRUE(body->knockback);
    EXPECT_TRUE(body->knockbackRun);
    body->knockbackDirection = 1;

    Run(8);
    body->Knockback(); // ignored: the running one is not restarted
    EXPECT_FLOAT_EQ(body->knockbackTimer, 1);
    Run(8);
    EXPECT_TRUE(body->knockback) << "at exactly 2 s it still runs";
    Run();
    EXPECT_FALSE(body->knockback);
    EXPECT_EQ(body->knockbackTimer, 0);
    const float risen = 17 * 0.25f * DT;
    EXPECT_FLOAT_EQ(w.RunBackRightLayerWeight, risen);
    EXPECT_FLOAT_EQ(w.RunBackLeftLayerWeight, 1 - risen);
    EXPECT_FLOAT_EQ(w.WalkBackLayerWeight, 1 - risen);
    EXPECT_FLOAT_EQ(animator->GetLayerWeight(H::RUN_BACK_RIGHT), risen);

    Run();
    const float step = 0.25f * DT;
    EXPECT_FLOAT_EQ(w.RunBackRightLayerWeight, risen - step);
    EXPECT_FLOAT_EQ(w.RunBackLeftLayerWeight, 1 - risen - step);
    EXPECT_FLOAT_EQ(w.WalkBackLayerWeight, 1 - risen - step);
    EXPECT_FLOAT_EQ(animator->GetLayerWeight(H::WALK_BACK), 1 - risen - step);
}

TEST_F(LayersTest, AWalkerStaggersBack) {
    MakeBody();
    body->SetMovementState(MovementState::Walk);
    body->Knockback();
    EXPECT_FALSE(body->knockbackRun);
    Run(4);
    EXPECT_FLOAT_EQ(body->weights.WalkBackLayerWeight, 0.5f);
    EXPECT_EQ(body->weights.RunBackLeftLayerWeight + body->weights.RunBackRightLayerWeight, 0);
}

// The idle variant after a 2 is 1 or 3, and never the one before it.
TEST_F(LayersTest, TheIdleVariantNeverRepeats) {
    MakeBody(Role::Human, [](Player& p) { p.updateRandomIdleAnimatorProperty = {0, DT, {1, 2, 3}, {1, 3}, 2}; });
    int previous = body->updateRandomIdleAnimatorProperty.randomValue;
    std::set<int> seen;
    for (int i = 0; i < 60; ++i) {
        Run();
        const int value = body->updateRandomIdleAnimatorProperty.randomValue;
        ASSERT_NE(value, previous) << "frame " << i;
        EXPECT_EQ(animator->GetInt("random_idle"), value);
        seen.insert(value);
        previous = value;
    }
    EXPECT_EQ(seen, (std::set<int>{1, 2, 3}));
}

// The walk variant follows the weights: with one positive weight it is always that one.
TEST_F(LayersTest, TheWalkVariantIsDrawnByWeight) {
    MakeBody(Role::Human, [](Player& p) {
        p.updateRandomWalkAnimatorProperty = {0, DT, {4, 5, 6}, {}, 4};
        p.walkAnimationsWeights = {0, 1, 0};
    });
    for (int i = 0; i < 10; ++i) {
        Run();
        ASSERT_EQ(body->updateRandomWalkAnimatorProperty.randomValue, 5);
        ASSERT_EQ(animator->GetInt("random_walk"), 5);
    }
}

// More weights than values is a scene fault: said at start, and a draw past the values keeps
// the variant instead of reading beyond the list.
TEST_F(LayersTest, WalkWeightsBeyondTheValuesAreReportedAndHarmless) {
    MakeBody(Role::Human, [](Player& p) {
        p.updateRandomWalkAnimatorProperty = {0, DT, {4}, {}, 4};
        p.walkAnimationsWeights = {0, 1};
    });
    EXPECT_TRUE(log.Contains("walkAnimationsWeights has 2 entries but updateRandomWalkAnimatorProperty.availableValues only 1",
                             engine::core::LogLevel::Error));
    Run(4);
    EXPECT_EQ(body->updateRandomWalkAnimatorProperty.randomValue, 4);
    EXPECT_TRUE(log.Contains("walk variant 1 drawn from walkAnimationsWeights", engine::core::LogLevel::Error));
}

TEST(GetRandomWeightedIndex, FixedAnswers) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        std::vector<float> weights;
        int expected;
    };
    const Case cases[] = {{{}, -1}, {{0, inf, 5}, 1}, {{-1, 2}, 1}, {{nan, 3}, 1}, {{0, 0}, -1}, {{-2}, -1}};
    engine::core::Random::Global().Seed(3);
    for (const Case& c : cases)
        for (int i = 0; i < 50; ++i)
            ASSERT_EQ(Player::GetRandomWeightedIndex(c.weights), c.expected) << ::testing::PrintToString(c.weights);
}

TEST(GetRandomWeightedIndex, DrawsInProportion) {
    engine::core::Random::Global().Seed(11);
    const int draws = 8000;
    int first = 0;
    for (int i = 0; i < draws; ++i) {
        const int index = Player::GetRandomWeightedIndex({1, 3});
        ASSERT_TRUE(index == 0 || index == 1);
        first += index == 0;
    }
    // 0.25 expected; four standard deviations of the count are about 0.02 of the draws.
    EXPECT_NEAR(double(first) / draws, 0.25, 0.02);
}

} // namespace
} // namespace lurch::game::character::testing
