// A bot with its real ragdoll at the end of its race: the finish line leads it, after a pause,
// by its left hand to the finish spot and lets go there; a hazard stops it for good. Either
// way the race counts it, so the result table ranks it.
#include "engine/physics/ConfigurableJoint.h"
#include "engine/puppet/HumanoidRig.h"
#include "game/hazards/KillPlayerCollider.h"
#include "game/rivals/Bot.h"
#include "game/rivals/BotControlPoint.h"
#include "game/rivals/BotNicknames.h"
#include "game/rivals/RivalTypes.h"
#include "tests/game/hazards/RunnerOnStreet.h"

namespace lurch::game::rivals::testing {
namespace {

using engine::core::SceneObject;
using engine::core::Vec3;
using hazards::KillPlayerCollider;
using hazards::testing::Role;

class BotFinishTest : public hazards::testing::RunnerOnStreet {
protected:
    // The driver on the bot's root, with its hand anchor (a locked joint on a bare object, so
    // it holds the hand to wherever the anchor is moved) and the finish spot 4 m ahead.
    void Drive() {
        RegisterRivalTypes();
        Compose(Role::Bot);
        runtime.BeginBatch();
        spot = &runtime.CreateObject("Finish Spot").GetTransform();
        spot->SetPosition({0, 1.1f, 4});
        race->playerLeftHandFinishPosition = spot;
        auto& names = runtime.CreateObject("Nicknames").AddComponent<BotNicknames>();
        names.local_nicknames = {"Ann"};
        race->botNicknames = &names;
        SceneObject& anchor = runtime.CreateObject("Hand Anchor");
        anchor.GetTransform().SetPosition({0, -20, 0});
        joint = &anchor.AddComponent<engine::physics::ConfigurableJoint>();
        joint->SetAllMotions(engine::physics::ConfigurableJointMotion::Locked);
        bot = &runner->GetSceneObject().AddComponent<Bot>();
        bot->playerComponent = runner;
        bot->gameManager = race;
        bot->playerLeftHandJoint = joint;
        bot->playerLeftHandJointTransform = &anchor.GetTransform();
        runtime.EndBatch();
        Simulate(FRAME);
    }
    KillPlayerCollider& Line(bool isFinish) {
        auto& line = runtime.CreateObject(isFinish ? "Finish Line" : "Hazard").AddComponent<KillPlayerCollider>();
        line.isFinish = isFinish;
        return line;
    }
    engine::physics::Rigidbody& Hand() const { return Part(engine::puppet::HumanoidRig::LEFT_HAND_BODY); }

    Bot* bot = nullptr;
    engine::physics::ConfigurableJoint* joint = nullptr;
    engine::core::Transform* spot = nullptr;
};

TEST_F(BotFinishTest, TheFinishLineLeadsTheLimpBotByItsHandToTheFinishSpotOnce) {
    Drive();
    const float mass = Hand().Mass();
    ASSERT_GT(mass, 0);
    Line(true).OnTriggerEnter(ColliderOf("chest"));
    EXPECT_TRUE(runner->killed);
    EXPECT_TRUE(bot->finished);
    ASSERT_EQ(race->finishedPlayers.size(), 1u);
    EXPECT_EQ(race->finishedPlayers[0].Get(), runner);
    EXPECT_TRUE(race->knockedOutPlayers.empty());
    EXPECT_EQ(runner->playerName, "Ann");

    // A pause of 2 s; a second call meanwhile starts nothing new.
    Simulate(1);
    bot->Finished();
    Simulate(0.9);
    EXPECT_EQ(joint->ConnectedBody(), nullptr);
    EXPECT_EQ(Hand().Mass(), mass);

    // Then every body loses its mass and the anchor takes the hand where it is...
    Simulate(0.2);
    EXPECT_EQ(joint->ConnectedBody(), &Hand());
    for (const auto& part : runner->rigidbodies) EXPECT_EQ(part->Mass(), 0);
    auto anchor = [this] { return bot->playerLeftHandJointTransform->Position(); };
    const float away = glm::distance(anchor(), spot->Position());
    EXPECT_LT(glm::distance(Hand().GetTransform().Position(), anchor()), 0.1f);
    // ... and leads it to the spot over 3 s: half way after 1.5 s.
    Simulate(1.4);
    EXPECT_NEAR(glm::distance(anchor(), spot->Position()), away * 0.5f, away * 0.05f);
    EXPECT_LT(glm::distance(Hand().GetTransform().Position(), anchor()), 0.3f) << "the hand follows its anchor";

    // It is let go exactly there, once.
    Simulate(1.7);
    EXPECT_EQ(anchor(), spot->Position());
    EXPECT_EQ(joint->ConnectedBody(), nullptr);
    Simulate(3);
    EXPECT_EQ(joint->ConnectedBody(), nullptr) << "a second run of the sequence";
    EXPECT_EQ(race->finishedPlayers.size(), 1u);
}

TEST_F(BotFinishTest, AHazardStopsTheBotForGoodAndCountsItKnockedOut) {
    Drive();
    SceneObject& far = runtime.CreateObject("Far Line");
    SceneObject& end = runtime.CreateObject("End", &far.GetTransform());
    end.GetTransform().SetPosition({0, 0, 50});
    auto& line = far.AddComponent<BotControlPoint>();
    line.pointA = line.pointB = &end.GetTransform();
    race->botControlPoints = {&line};
    bot->StartGame();
    Simulate(0.5);
    Line(false).OnTriggerEnter(ColliderOf("chest"));
    EXPECT_TRUE(runner->killed);
    EXPECT_TRUE(bot->botKilled);
    EXPECT_FALSE(bot->finished);
    ASSERT_EQ(race->knockedOutPlayers.size(), 1u);
    EXPECT_EQ(race->knockedOutPlayers[0].Get(), runner);
    EXPECT_TRUE(race->finishedPlayers.empty());

    // Its driver does nothing more: no new target, no change of gait (clocks that would switch
    // either gait), no finish.
    bot->target = runner->playerModel->Position();
    const Vec3 target = bot->target;
    const auto gait = runner->GetMovementState();
    runner->swerveRunTimer = runner->swerveWalkTimer = 100;
    runner->swerveRunTime = runner->swerveWalkTime = 1;
    Simulate(1);
    EXPECT_EQ(bot->target, target);
    EXPECT_EQ(bot->controlPointIdx, 0);
    EXPECT_EQ(runner->GetMovementState(), gait);
    EXPECT_EQ(joint->ConnectedBody(), nullptr);
}

} // namespace
} // namespace lurch::game::rivals::testing
