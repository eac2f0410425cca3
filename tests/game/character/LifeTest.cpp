// Kill, the two respawns, balance bookkeeping and its sound, and the tuning update.
#include <array>
#include <set>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/navigation/NavMeshSource.h"
#include "engine/render/Camera.h"
#include "game/character/OnRegainBalance_AnimEvent_Script.h"
#include "tests/game/character/BodyFixture.h"

namespace lurch::game::character::testing {
namespace {

using H = HumanoidController;
using engine::puppet::BehaviourPuppet;
using tuning::RemoteSettingsValues;

// Shared base for the life tests. CameraTarget() reads through the race, so MakeBody() has to come
// first: the race and its camera controller exist only after it.
class LifeTest : public BodyTest {
protected:
    engine::core::Transform* CameraTarget() const { return race->cameraController->target.Get(); }
};

TEST_F(LifeTest, KillingTheHumanSwapsTheCameraTargetOnce) {
    MakeBody();
    body->Kill();
    EXPECT_TRUE(body->killed);
    EXPECT_FALSE(puppet->IsAlive());
    EXPECT_EQ(CameraTarget(), race->afterKilledCameraTarget.Get());
    // The first kill already left the after-kill target in place, so a second swap would change
    // nothing to see. Putting the main target back makes a repeated swap show.
    race->cameraController->target = race->mainCameraTarget;
    body->Kill();
    EXPECT_EQ(CameraTarget(), race->mainCameraTarget.Get()) << "a second kill is ignored";
}

TEST_F(LifeTest, KillingABotLeavesTheCameraAlone) {
    MakeBody(Role::Bot);
    // Set by hand so that the check after the kill compares with a known starting target.
    race->cameraController->target = race->mainCameraTarget;
    body->Kill();
    EXPECT_TRUE(body->killed);
    EXPECT_FALSE(puppet->IsAlive());
    EXPECT_EQ(CameraTarget(), race->mainCameraTarget.Get());
}

TEST_F(LifeTest, RespawnPutsHimBackStandingAtHisPointButLeavesKilled) {
    MakeBody();
    body->SetMovementState(MovementState::Run);
    body->Kill();
    // The kill alone need not leave this state. Forcing Unpinned means the Puppet state checked
    // below has to come from Respawn.
    balance->SetState(BehaviourPuppet::State::Unpinned);
    body->Respawn();
    EXPECT_EQ(body->movementState, MovementState::Idle);
    EXPECT_TRUE(animator->GetBool("IdleState"));
    EXPECT_TRUE(puppet->IsAlive());
    EXPECT_EQ(balance->GetState(), BehaviourPuppet::State::Puppet);
    EXPECT_EQ(animator->GetCurrentStateInfo(H::BASE).name, "Idle");
    EXPECT_NEAR(glm::length(model->Position() - respawnPoint->Position()), 0, 1e-4f);
    // Respawn does not clear the flag, while RespawnOnNavmesh does. Callers must not treat the two
    // as interchangeable.
    EXPECT_TRUE(body->killed);
}

// On the navigation mesh below the nearest respawn point, turned like his own respawn point;
// the camera follows him again and the movement state is his.
TEST_F(LifeTest, RespawnOnNavmeshPutsHimOnTheStreetAndBringsTheCameraBack) {
    engine::core::SceneObject& street = runtime.CreateObject("Street");
    auto& walkable = street.AddComponent<engine::navigation::NavMeshSource>();
    // Height 0.5 around a centre at -0.25 puts the top face at y = 0. Depth 80 around z = 30
    // covers -10 to 70, so the raised point at z = 20 has mesh below it.
    walkable.size = {20, 0.5f, 80};
    walkable.center = {0, -0.25f, 30};
    MakeBody();
    // x = 2 differs from the body's x = 1, so the position checks can tell a move to the point
    // from a body left where it was. The 6 m of height tells the mesh from the point itself.
    race->respawnPoints[1]->SetPosition({2, 6, 20}); // above the street
    model->SetPosition({1, 0, 23});
    // Entered before the kill so that the state has something to lose: Respawn would put him back
    // to Idle, this respawn keeps Run.
    body->SetMovementState(MovementState::Run);
    body->Kill();

    body->RespawnOnNavmesh();

    EXPECT_FALSE(body->killed);
    EXPECT_TRUE(puppet->IsAlive());
    EXPECT_EQ(body->movementState, MovementState::Run);
    EXPECT_EQ(CameraTarget(), race->mainCameraTarget.Get());
    EXPECT_NEAR(model->Position().x, 2, 0.05f);
    EXPECT_NEAR(model->Position().z, 20, 0.05f);
    EXPECT_NEAR(model->Position().y, 0, 0.2f) << "on the street, not in the air";
    // A quaternion and its negative are the same rotation, hence the absolute value. A dot above
    // 0.9999 allows a difference of about 1.6 degrees.
    EXPECT_GT(std::abs(glm::dot(model->Rotation(), respawnPoint->Rotation())), 0.9999f);
    EXPECT_TRUE(BodyComplaints().empty()) << ::testing::PrintToString(BodyComplaints());
}

TEST_F(LifeTest, WithoutNavmeshNearbyHeRespawnsOnThePointAndSaysSo) {
    MakeBody(Role::Bot);
    // Beside the last point, and with no street created in this test. The search finds no mesh, so
    // he is put on the point's own position.
    model->SetPosition({0, 0, 41});
    body->Kill();
    // Killing a bot does not move the camera target, so it is set here by hand. If the bot's
    // respawn brought the main target back, the last check would fail.
    race->cameraController->target = race->afterKilledCameraTarget;
    body->RespawnOnNavmesh();
    EXPECT_FALSE(body->killed);
    EXPECT_NEAR(glm::length(model->Position() - race->respawnPoints[2]->Position()), 0, 1e-4f);
    EXPECT_TRUE(log.Contains("no navigation mesh within 35 of respawn point Race/Point2", engine::core::LogLevel::Warning));
    EXPECT_EQ(CameraTarget(), race->afterKilledCameraTarget.Get()) << "a bot's respawn leaves the camera";
}

// Off balance longer than unbalanceMaxTime he gets the forced get-up layers; the regain
// event from the get-up clip puts the default ones back.
TEST_F(LifeTest, ALongFallForcesTheGetUpLayersUntilTheClipSaysBalanced) {
    MakeBody(Role::Human, [](Player& p) { p.unbalanceMaxTime = 0.5f; });
    auto& hook = model->GetSceneObject().AddComponent<OnRegainBalance_AnimEvent_Script>();
    hook.player = body;
    // Gives the first check a known value, so that the change to the forced layers can be seen.
    balance->collisionLayers = body->defaultLayerMask;

    body->OnLoseBalance();
    // Four frames of 0.125 s make exactly 0.5, a sum floats hold without rounding, so the limit
    // itself can be tested. The fifth frame goes past it.
    Run(4);
    EXPECT_EQ(balance->collisionLayers, body->defaultLayerMask) << "exactly 0.5 s is not longer";
    Run();
    EXPECT_EQ(balance->collisionLayers, body->forceGetUpLayerMask);
    balance->collisionLayers = 0xAA; // the forced layers are set once, not every frame
    Run();
    EXPECT_EQ(balance->collisionLayers, 0xAAu);

    animator->Play(H::GET_UP_FRONT, H::GET_UP, 0);
    // 19 frames of 0.125 s, enough for the clip to reach its event, which calls the hook and
    // through it the body.
    RunFor(2.375f); // the clip's event near its end
    EXPECT_FALSE(body->loseBalance);
    EXPECT_EQ(body->unbalanceTimer, 0);
    EXPECT_EQ(balance->collisionLayers, body->defaultLayerMask);

    body->OnLoseBalance(); // the next fall forces them again
    // Five frames, the same count as in the first fall. It works only if the regain cleared both
    // the timer and the memory of having forced the layers.
    RunFor(0.625f);
    EXPECT_EQ(balance->collisionLayers, body->forceGetUpLayerMask);
}

TEST_F(LifeTest, TheRegainEventWithoutABodyDoesNothing) {
    MakeBody();
    auto& hook = model->GetSceneObject().AddComponent<OnRegainBalance_AnimEvent_Script>();
    body->OnLoseBalance();
    // The hook's player is left unset. The call by name still succeeds, since the method is found,
    // but the body's loss of balance stays as it was.
    ASSERT_TRUE(engine::core::Reflect::Invoke(hook, "OnRegainBalance_AnimEvent"));
    EXPECT_TRUE(body->loseBalance);
}

// Adds a camera and a voice to the life tests, to check that a fall is heard only when the body is
// on screen.
class FallSoundTest : public LifeTest {
protected:
    void Compose(const Vec3& cameraPosition) {
        // 480 samples at 48000 per second in one channel make a clip of 10 ms.
        std::array<float, 480> pcm{};
        pcm.fill(0.1f);
        sounds = {engine::audio::AudioClip::FromPcm("oof", pcm, 1, 48000).clip,
                  engine::audio::AudioClip::FromPcm("ugh", pcm, 1, 48000).clip};
        engine::core::SceneObject& view = runtime.CreateObject("MainCamera");
        view.GetTransform().SetPosition(cameraPosition);
        view.GetTransform().LookAt({0, 1, 0});
        // Replaces the first aim. From z = 6 the view runs towards z = 100, so the body at z = 0
        // is behind the camera; from z = -6 the first aim stands and he is in view.
        if (cameraPosition.z > 0) view.GetTransform().LookAt({0, 1, 100}); // facing away
        camera = &view.AddComponent<engine::render::Camera>();
        source = &runtime.CreateObject("Voice").AddComponent<engine::audio::AudioSource>();
        // The source and clips must exist before this call, because the lambda hands them to the
        // body during setup. The camera is attached afterwards, when there is a race to hold it.
        MakeBody(Role::Human, [&](Player& p) {
            p.loseBalanceAudioSource = source;
            p.loseBalanceSounds = sounds;
        });
        race->mainCamera = camera;
        model->SetPosition({0, 1, 0});
    }
    std::vector<engine::audio::AudioClipRef> sounds;
    engine::render::Camera* camera = nullptr;
    engine::audio::AudioSource* source = nullptr;
};

TEST_F(FallSoundTest, OnScreenTheFallIsHeard) {
    Compose({0, 2, -6});
    body->OnLoseBalance();
    EXPECT_TRUE(body->loseBalance);
    // The clip is picked at random, so either one is accepted and the test does not hang on the
    // seed.
    EXPECT_TRUE(source->clip == sounds[0] || source->clip == sounds[1]);
    EXPECT_TRUE(source->IsPlaying());
    // Stopped by hand so that a second start would be noticed.
    source->Stop();
    body->OnLoseBalance();
    EXPECT_FALSE(source->IsPlaying()) << "a second loss before the regain is ignored";
}

TEST_F(FallSoundTest, OffScreenTheFallIsSilentButCounted) {
    Compose({0, 2, 6});
    body->OnLoseBalance();
    // Off screen no clip is even assigned, yet the fall still counts: the timer runs on to 3 *
    // 0.125 = 0.375 s.
    EXPECT_FALSE(bool(source->clip));
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_TRUE(body->loseBalance);
    Run(3);
    EXPECT_FLOAT_EQ(body->unbalanceTimer, 3 * DT);
}

// One factor for both gaits, somewhere in [0.9, 1.2], new at each update; the human keeps the
// tuning speeds.
TEST_F(LifeTest, BotsRunAtTheirOwnSpeedInBothGaits) {
    RemoteSettingsValues::MAN_SPEED_WALK = 2;
    RemoteSettingsValues::MAN_SPEED_RUN = 5;
    for (Role role : {Role::Human, Role::Bot}) {
        MakeBody(role);
        std::set<float> factors;
        for (int i = 0; i < 20; ++i) {
            ASSERT_TRUE(engine::core::Reflect::Invoke(*body, "RemoteSettingsUpdated"));
            // Dividing by the tuning speed gives back the factor. With a factor of 1.1 the
            // animator holds 2.2 and 5.5, and both divisions return 1.1.
            const float walk = animator->GetFloat("man_speed_walk") / 2;
            const float run = animator->GetFloat("man_speed_run") / 5;
            ASSERT_NEAR(walk, run, 1e-6f);
            ASSERT_GE(walk, 0.9f);
            ASSERT_LE(walk, 1.2f);
            // Collects the distinct factors of 20 updates. The human must give the single value 1,
            // a bot more than ten different ones, which shows that each update draws afresh.
            factors.insert(walk);
        }
        if (role == Role::Human)
            EXPECT_EQ(factors, (std::set<float>{1.0f}));
        else
            EXPECT_GT(factors.size(), 10u);
        runtime.Destroy(&body->GetSceneObject());
        Run();
    }
}

} // namespace
} // namespace lurch::game::character::testing
