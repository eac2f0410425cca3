// The race controller and its bots: when its countdown begins one or two different bots are
// picked to run without stopping, and when it ends every bot sets off along the route.
#include <set>

#include "tests/game/rivals/BotFixture.h"

namespace lurch::game::rivals::testing {
namespace {

class BotRaceTest : public BotFixture {
protected:
    std::vector<Bot*> Bots(int count) {
        std::vector<Bot*> bots;
        for (int i = 0; i < count; ++i) bots.push_back(&MakeBot());
        for (Bot* b : bots) race->bots.emplace_back(b);
        return bots;
    }
};

TEST_F(BotRaceTest, TheCountdownPicksOneOrTwoDifferentBotsToRunWithoutStopping) {
    MakeRace({10, 20});
    const std::vector<Bot*> bots = Bots(5);
    std::set<int> picked;
    for (int round = 0; round < 40; ++round) {
        for (Bot* b : bots) b->infinityRun = false;
        race->BeginGameCountDown();
        int n = 0;
        for (Bot* b : bots) n += b->infinityRun;
        ASSERT_TRUE(n == 1 || n == 2) << n;
        picked.insert(n);
    }
    EXPECT_EQ(picked, (std::set<int>{1, 2})) << "both counts come up";

    // With a single bot, that one runs without stopping, whatever the count drawn.
    MakeRace({10, 20});
    Bot& only = *Bots(1)[0];
    for (int i = 0; i < 10; ++i) {
        only.infinityRun = false;
        race->BeginGameCountDown();
        EXPECT_TRUE(only.infinityRun);
    }
}

TEST_F(BotRaceTest, EveryBotSetsOffWhenTheCountdownEnds) {
    MakeRace({10, 20});
    const std::vector<Bot*> bots = Bots(3);
    Run(4);
    for (Bot* b : bots) EXPECT_FALSE(b->gameStarted);
    race->BeginGameCountdownFinished();
    for (Bot* b : bots) {
        EXPECT_TRUE(b->gameStarted);
        EXPECT_TRUE(OnLine(b->target, 10));
        EXPECT_EQ(b->playerComponent->GetMovementState(), MovementState::Run);
    }
}

} // namespace
} // namespace lurch::game::rivals::testing
