// The rivals' skin lottery: the weighted draw, the mascot's hats handed out once each, and
// the bots that keep their look.
#include <cmath>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "engine/animation/Animator.h"
#include "engine/animation/HumanoidSkeleton.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/puppet/PropHolder.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "game/race/GameManager.h"
#include "game/rivals/BotRandomMascotTed.h"
#include "game/skins/SkinLooks.h"
#include "game/skins/SkinManager.h"

namespace lurch::game::rivals {
namespace {

using engine::core::SceneObject;
using skins::SkinManager;

// The draw treats the two non-finite weights differently: an infinite one wins outright, while a
// not-a-number one counts as no weight at all.
constexpr float INF = std::numeric_limits<float>::infinity();
constexpr float NOT_A_NUMBER = std::numeric_limits<float>::quiet_NaN();

// Checks the draw by itself, without a scene: first with weight lists that leave a single possible
// result, then by counting how often each index comes up.
TEST(BotSkinLotteryDraw, OnlyPositiveWeightsAreDrawnInProportion) {
    // The fixed seed makes the share measured at the end repeatable from run to run.
    engine::core::Random::Global().Seed(7);
    struct Case {
        std::vector<float> weights;
        int always;
    };
    // Each row pairs weights with the one index they allow. In {-5, NaN, 1} the first two drop
    // out, leaving index 2; an empty list, or one with nothing above zero, gives -1.
    const Case cases[] = {
        {{0, 0, 1}, 2}, {{1, INF, 1}, 1}, {{-5, NOT_A_NUMBER, 1}, 2}, {{}, -1}, {{0, -1, NOT_A_NUMBER}, -1},
    };
    for (const Case& c : cases)
        for (int i = 0; i < 300; ++i) ASSERT_EQ(BotRandomMascotTed::GetRandomWeightedIndex(c.weights), c.always) << i;

    // Weights 1, 0 and 3 add up to 4, so index 0 should take a quarter: about 2000 of the 8000
    // draws. The tolerance of 0.02 allows 160 draws either way, roughly four standard deviations.
    int first = 0;
    const int draws = 8000;
    for (int i = 0; i < draws; ++i) {
        const int k = BotRandomMascotTed::GetRandomWeightedIndex({1, 0, 3});
        ASSERT_TRUE(k == 0 || k == 2) << k;
        first += k == 0;
    }
    EXPECT_NEAR(double(first) / draws, 0.25, 0.02);
}

class BotSkinLotteryTest : public ::testing::Test {
protected:
    // Builds the skin list from the ids and asset names the game itself uses, and links the
    // lottery to it before the batch ends.
    BotSkinLotteryTest() {
        skins::SkinLooks::Register();
        runtime.BeginBatch();
        manager = &runtime.CreateObject("Skins").AddComponent<SkinManager>();
        for (const std::string& id : SkinManager::GetAllSkinsIds())
            manager->skins.push_back({id, Mesh(id), engine::render::RenderAssets::FindMaterial(skins::SkinLooks::AssetName(id)),
                                      {}, {}, {}});
        manager->defaultSkin = manager->skins.front();
        lottery = &runtime.CreateObject("Lottery").AddComponent<BotRandomMascotTed>();
        lottery->skinManager = manager;
        runtime.EndBatch();
    }
    // The tests compare these shared pointers, not mesh contents, so they rely on one asset name
    // giving the same mesh object at each lookup.
    static std::shared_ptr<engine::render::Mesh> Mesh(const std::string& id) {
        return engine::render::RenderAssets::FindMesh(skins::SkinLooks::AssetName(id));
    }
    // Plain pointers to parts that the runtime's objects hold; copying this struct doesn't copy
    // the bot.
    struct Bot {
        engine::render::SkinnedMeshRenderer* body;
        engine::animation::Animator* animator;
        engine::puppet::PropHolder* hat;
    };
    // A new bot wears the default mesh, so a change of skin shows. Bots join the lottery in the
    // order of the calls, which decides who gets which hat.
    Bot AddBot() {
        SceneObject& root = runtime.CreateObject("Bot");
        Bot bot{&runtime.CreateObject("Body", &root.GetTransform()).AddComponent<engine::render::SkinnedMeshRenderer>(),
                &runtime.CreateObject("Model", &root.GetTransform()).AddComponent<engine::animation::Animator>(),
                &runtime.CreateObject("Hat", &root.GetTransform()).AddComponent<engine::puppet::PropHolder>()};
        bot.body->mesh = Mesh("default");
        bot.animator->SetAvatar(skeleton);
        lottery->bots.push_back({bot.body, bot.animator, bot.hat});
        return bot;
    }
    SceneObject& Hat(const char* name) {
        SceneObject& hat = runtime.CreateObject(name);
        hat.SetActive(false);
        return hat;
    }

    // Declared before the runtime, so it is destroyed after it and still captures what the runtime
    // logs while shutting down.
    engine::core::LogCapture log;
    engine::core::Runtime runtime;
    std::shared_ptr<const engine::animation::Skeleton> skeleton = engine::animation::HumanoidSkeleton::Build();
    SkinManager* manager = nullptr;
    BotRandomMascotTed* lottery = nullptr;
};

TEST_F(BotSkinLotteryTest, MascotBotsTakeTheHatsInTurnUntilThePoolIsEmpty) {
    const Bot bots[] = {AddBot(), AddBot(), AddBot()};
    SceneObject& cap = Hat("old cap");
    bots[2].hat->SetCurrentProp(&cap);
    SceneObject& ears1 = Hat("ears 1");
    SceneObject& ears2 = Hat("ears 2");
    // With weight 0 on "none", each bot must draw the mascot, whatever the random state.
    lottery->randomSkinIds = {"none", "mascotTed"};
    lottery->weights = {0, 1};
    lottery->hatsPool = {&ears1, &ears2};
    lottery->Apply();

    EXPECT_EQ(bots[0].hat->CurrentProp(), &ears1);
    EXPECT_EQ(bots[1].hat->CurrentProp(), &ears2);
    EXPECT_EQ(bots[2].hat->CurrentProp(), nullptr) << "the pool ran dry: bare-headed, the old hat off";
    EXPECT_FALSE(cap.ActiveSelf());
    EXPECT_TRUE(lottery->hatsPool.empty());
    // The third bot gets the mascot's mesh and material too: running out of hats costs it only the
    // hat.
    for (const Bot& bot : bots) {
        EXPECT_EQ(bot.body->mesh, Mesh("mascotTed"));
        EXPECT_EQ(bot.body->SharedMaterial(), manager->FindSkin("mascotTed").material);
    }

    lottery->Apply(); // a second race start in the same scene has no hats left to give
    EXPECT_EQ(bots[0].hat->CurrentProp(), nullptr);
}

// One bot goes through three draws in a row, each starting from the look the last one left.
TEST_F(BotSkinLotteryTest, NoneKeepsABotAsItIsAndAnotherSkinTakesItsHatOff) {
    const Bot kept = AddBot();
    SceneObject& cap = Hat("cap");
    kept.hat->SetCurrentProp(&cap);
    lottery->randomSkinIds = {"none"};
    lottery->weights = {1};
    lottery->Apply();
    EXPECT_EQ(kept.hat->CurrentProp(), &cap);
    EXPECT_EQ(kept.body->mesh, Mesh("default"));

    // The weight of 1 set above still stands, so this skin is certain to be drawn.
    lottery->randomSkinIds = {"santa"};
    lottery->Apply();
    EXPECT_EQ(kept.hat->CurrentProp(), nullptr);
    EXPECT_EQ(kept.body->mesh, Mesh("santa"));
    EXPECT_EQ(kept.animator->Avatar(), skeleton.get()) << "a skin with no skeleton description leaves the bot's alone";

    lottery->weights = {0}; // nothing can be drawn: the bot keeps its look
    lottery->randomSkinIds = {"cowboy"};
    lottery->Apply();
    EXPECT_EQ(kept.body->mesh, Mesh("santa"));
}

TEST_F(BotSkinLotteryTest, TheRaceStartDressesTheRivalsBeforeTheOpeningShow) {
    const Bot bot = AddBot();
    lottery->randomSkinIds = {"cowboy"};
    lottery->weights = {1};
    runtime.BeginBatch();
    auto& race = runtime.CreateObject("Race").AddComponent<race::GameManager>();
    race.botRandomMascotTed = lottery;
    runtime.EndBatch();
    // No frame runs between this call and the checks, so the skins must be applied within the call
    // itself.
    race.StartGame();
    EXPECT_EQ(bot.body->mesh, Mesh("cowboy"));
    // A non-zero handle shows that the camera show has been scheduled.
    EXPECT_NE(race.beginGameCameraShowFinishCo, 0u) << "then the show";
}

} // namespace
} // namespace lurch::game::rivals
