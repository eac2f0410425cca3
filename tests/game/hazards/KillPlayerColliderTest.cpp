// The lethal colliders and the finish line on a real ragdoll: who is taken out, what the race
// controller hears of it, the slow motion, and the shove (away from the hazard for the human
// player, straight up for a bot in a trigger, none for a bot against a solid hazard).
#include <algorithm>
#include <array>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "game/hazards/KillPlayerCollider.h"
#include "tests/game/hazards/RunnerOnStreet.h"

namespace lurch::game::hazards::testing {
namespace {

enum class Touch { SolidByHand, TriggerByChest, TriggerByHand };
enum class Shove { None, Away, Up };

struct KillCase {
    const char* name;
    Role role;
    Touch touch;
    bool isFinish;
    // What follows.
    bool killed;
    bool knockedOut;   // counted in knockedOutPlayers, and the controller was told (PlayerKilled)
    bool finished;     // counted in finishedPlayers, and the controller was told (PlayerFinished)
    float timeScale;
    Shove shove;
};

class KillPlayerColliderTest : public RunnerOnStreet {
protected:
    // A hazard that slows the game and shoves, 3 m to the side of the runner; its push point
    // (with the offset) is 2 m behind his hips, so a shove drives him forward (+Z).
    KillPlayerCollider& Hazard(bool isFinish, const Vec3& hips) {
        SceneObject& object = runtime.CreateObject(isFinish ? "Finish" : "Hazard");
        object.GetTransform().SetPosition(hips + Vec3(3, 0, 0));
        auto& hazard = object.AddComponent<KillPlayerCollider>();
        hazard.isFinish = isFinish;
        hazard.setTimeScaleAfterCollide = true;
        hazard.impulse = true;
        hazard.impulseOffset = {-3, 0, -2};
        return hazard;
    }
    void Touch(KillPlayerCollider& hazard, Touch touch) {
        switch (touch) {
        case Touch::SolidByHand: {
            engine::core::Collision contact;
            contact.collider = &ColliderOf("leftLowerArm");
            contact.body = &Part("leftLowerArm");
            contact.sceneObject = &Part("leftLowerArm").GetSceneObject();
            hazard.OnCollisionEnter(contact);
            break;
        }
        case Touch::TriggerByChest: hazard.OnTriggerEnter(ColliderOf("chest")); break;
        case Touch::TriggerByHand: hazard.OnTriggerEnter(ColliderOf("leftLowerArm")); break;
        }
    }
    int Impulses() const {
        const auto messages = log.Messages();
        return int(std::count(messages.begin(), messages.end(), "IMPULSE"));
    }
    // Every body drifting sideways, so whether they were stopped shows.
    void Drift() {
        for (const auto& body : runner->rigidbodies) body->SetVelocity({-4, 0, 0});
    }
};

class KillCases : public KillPlayerColliderTest, public ::testing::WithParamInterface<KillCase> {};

TEST_P(KillCases, TakesOutTheRightRunnersAndTellsTheRace) {
    const KillCase& c = GetParam();
    Compose(c.role);
    KillPlayerCollider& hazard = Hazard(c.isFinish, Hips());
    Drift();
    Touch(hazard, c.touch);

    EXPECT_EQ(runner->killed, c.killed);
    EXPECT_EQ(runner->puppet->IsAlive(), !c.killed);
    EXPECT_EQ(race->knockedOutPlayers.size(), c.knockedOut ? 1u : 0u);
    EXPECT_EQ(race->wasted, c.knockedOut) << "PlayerKilled";
    EXPECT_EQ(race->finishedPlayers.size(), c.finished ? 1u : 0u);
    if (c.knockedOut) {
        EXPECT_EQ(race->knockedOutPlayers[0].Get(), runner);
    }
    if (c.finished) {
        EXPECT_EQ(race->finishedPlayers[0].Get(), runner);
    }
    EXPECT_FLOAT_EQ(engine::core::Time::TimeScale(), c.timeScale);

    // A few physics steps (fewer per frame in slow motion); the hit pushes during the first.
    Simulate(3 * FRAME);
    const Vec3 v = Part("hips").Velocity();
    switch (c.shove) {
    case Shove::Away:
        EXPECT_GT(v.z, 2) << "pushed away from the push point";
        EXPECT_LT(std::abs(v.x), 1) << "the drift was stopped first";
        break;
    case Shove::Up:
        EXPECT_GT(v.y, 0.3f) << "thrown straight up (the whole limp body follows the hips)";
        EXPECT_LT(std::abs(v.z), 1);
        EXPECT_NEAR(v.x, -4, 1) << "a bot keeps its drift";
        break;
    case Shove::None:
        EXPECT_LT(v.y, 0.1f);
        EXPECT_LT(std::abs(v.z), 1);
        break;
    }
    if (c.finished) {
        Simulate(0.5);
        EXPECT_GT(race->finishCameraPositionWeight, 0) << "PlayerFinished started the finish view";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Runners, KillCases,
    ::testing::Values(
        // name                   role        touch                  finish killed KO     finish scale shove
        KillCase{"HumanHitsASolidHazard", Role::Human, Touch::SolidByHand, false, true, true, false, 0.4f, Shove::Away},
        KillCase{"HumanRunsIntoAHazardTrigger", Role::Human, Touch::TriggerByChest, false, true, true, false, 0.4f, Shove::Away},
        KillCase{"HumanCrossesTheFinish", Role::Human, Touch::TriggerByChest, true, true, false, true, 0.4f, Shove::Away},
        KillCase{"HumanReachesIntoATrigger", Role::Human, Touch::TriggerByHand, false, false, false, false, 1, Shove::None},
        KillCase{"HumanReachesAcrossTheFinish", Role::Human, Touch::TriggerByHand, true, false, false, false, 1, Shove::None},
        KillCase{"BotRunsIntoAHazardTrigger", Role::Bot, Touch::TriggerByChest, false, true, false, false, 1, Shove::Up},
        KillCase{"BotHitsASolidHazard", Role::Bot, Touch::SolidByHand, false, true, false, false, 1, Shove::None},
        KillCase{"BotCrossesTheFinish", Role::Bot, Touch::TriggerByChest, true, true, false, false, 1, Shove::Up},
        KillCase{"BotReachesIntoATrigger", Role::Bot, Touch::TriggerByHand, false, false, false, false, 1, Shove::None}),
    [](const ::testing::TestParamInfo<KillCase>& p) { return std::string(p.param.name); });

TEST_F(KillPlayerColliderTest, ARunnerAlreadyDownIsNotTakenOutAgain) {
    Compose(Role::Human);
    KillPlayerCollider& first = Hazard(false, Hips());
    Touch(first, Touch::SolidByHand);
    ASSERT_TRUE(race->wasted);
    ASSERT_EQ(race->knockedOutPlayers.size(), 1u);

    // Were PlayerKilled called again, it would set this again.
    race->wasted = false;
    KillPlayerCollider& second = Hazard(false, Hips());
    second.timeScale = 0.2f;
    KillPlayerCollider& finish = Hazard(true, Hips());
    for (KillPlayerCollider* hazard : {&first, &second, &finish})
        for (enum Touch touch : {Touch::SolidByHand, Touch::TriggerByChest}) Touch(*hazard, touch);
    EXPECT_FALSE(race->wasted);
    EXPECT_EQ(race->knockedOutPlayers.size(), 1u);
    EXPECT_TRUE(race->finishedPlayers.empty());
    EXPECT_FLOAT_EQ(engine::core::Time::TimeScale(), 0.4f);
    EXPECT_EQ(Impulses(), 1) << "one shove";

    // Back on his feet he can be taken out again, and is counted once.
    runner->RespawnOnNavmesh();
    Touch(second, Touch::SolidByHand);
    EXPECT_TRUE(race->wasted);
    EXPECT_EQ(race->knockedOutPlayers.size(), 1u);
    EXPECT_FLOAT_EQ(engine::core::Time::TimeScale(), 0.2f);
}

// Real contacts: a finish trigger at knee height catches legs only, which do not count; raised
// to the chest it takes him, once, however many parts are inside.
TEST_F(KillPlayerColliderTest, AFinishTriggerCountsTheChestAlone) {
    Compose(Role::Human);
    SceneObject& line = runtime.CreateObject("FinishLine");
    line.GetTransform().SetPosition({0, 0.3f, 0});
    auto& box = line.AddComponent<engine::physics::BoxCollider>();
    box.SetSize({3, 0.6f, 3});
    box.SetIsTrigger(true);
    line.AddComponent<KillPlayerCollider>().isFinish = true;
    Simulate(0.5);
    EXPECT_FALSE(runner->killed) << "legs in the trigger";
    EXPECT_TRUE(race->finishedPlayers.empty());

    line.GetTransform().SetPosition({0, Part("chest").GetTransform().Position().y, 0});
    box.SetSize({3, 1.2f, 3});
    Simulate(0.5);
    EXPECT_TRUE(runner->killed);
    ASSERT_EQ(race->finishedPlayers.size(), 1u);
    EXPECT_TRUE(race->knockedOutPlayers.empty());
    EXPECT_FALSE(race->wasted);
}

TEST_F(KillPlayerColliderTest, WithoutARaceTheFinishStillTakesHimAndPlaysItsSound) {
    Compose(Role::Human, false);
    std::array<float, 4800> pcm{};
    pcm.fill(0.1f);
    auto& sound = runtime.CreateObject("Cheer").AddComponent<engine::audio::AudioSource>();
    sound.clip = engine::audio::AudioClip::FromPcm("cheer", pcm, 1, 48000).clip;
    KillPlayerCollider& finish = Hazard(true, Hips());
    finish.finishSound = &sound;
    Drift();
    Touch(finish, Touch::TriggerByChest);
    EXPECT_TRUE(runner->killed);
    EXPECT_TRUE(sound.IsPlaying());
    Simulate(3 * FRAME);
    EXPECT_GT(Part("hips").Velocity().z, 2) << "the shove needs no race";
}

TEST_F(KillPlayerColliderTest, OnlyThePlayersFinishIsHeard) {
    std::array<float, 4800> pcm{};
    pcm.fill(0.1f);
    for (Role role : {Role::Bot, Role::Human}) {
        Compose(role);
        auto& sound = runtime.CreateObject("Cheer").AddComponent<engine::audio::AudioSource>();
        sound.clip = engine::audio::AudioClip::FromPcm("cheer", pcm, 1, 48000).clip;
        KillPlayerCollider& finish = Hazard(true, Hips());
        finish.finishSound = &sound;
        Touch(finish, Touch::TriggerByChest);
        EXPECT_EQ(sound.IsPlaying(), role == Role::Human);
        runtime.Destroy(&runner->GetSceneObject());
        runtime.Destroy(&race->GetSceneObject());
        runtime.Frame(FRAME);
    }
}

TEST_F(KillPlayerColliderTest, SomethingThatIsNoRunnerIsIgnored) {
    Compose(Role::Human);
    KillPlayerCollider& hazard = Hazard(false, Hips());
    SceneObject& crate = runtime.CreateObject("chest"); // named like the ragdoll's chest, yet no runner
    crate.AddComponent<engine::physics::BoxCollider>();
    hazard.OnTriggerEnter(*crate.GetComponent<engine::physics::BoxCollider>());
    engine::core::Collision contact;
    contact.sceneObject = &crate;
    hazard.OnCollisionEnter(contact);
    runner->isPlayer = false; // a runner that is neither the player nor a bot
    Touch(hazard, Touch::SolidByHand);
    EXPECT_FALSE(runner->killed);
    EXPECT_TRUE(race->knockedOutPlayers.empty());
    EXPECT_FLOAT_EQ(engine::core::Time::TimeScale(), 1);
}

} // namespace
} // namespace lurch::game::hazards::testing
