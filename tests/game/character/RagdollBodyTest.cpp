// The body on a real ragdoll on a physics street: the parts it takes from the rig, a kill that
// stays down, the respawn on the navigation mesh, and a shove that unbalances him with the
// balance events bound by name as a scene binds them.
#include <memory>

#include "engine/animation/AnimationTypes.h"
#include "engine/animation/HumanoidSkeleton.h"
#include "engine/navigation/NavMeshSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/puppet/MuscleCollisionBroadcaster.h"
#include "engine/puppet/RagdollRig.h"
#include "tests/game/character/BodyFixture.h"

namespace lurch::game::character::testing {
namespace {

using engine::puppet::BehaviourPuppet;

// Builds a whole runner instead of using the lighter body fixture: a street with collision and
// navigation mesh, a race with three respawn points, and a rig whose parts the body picks up
// itself. Tests then let real frames pass and compare the model's transform with the simulated
// hips.
class RagdollBodyTest : public ::testing::Test {
protected:
    static constexpr double FRAME = 1.0 / 60.0;

    RagdollBodyTest() : world(std::make_unique<engine::physics::PhysicsWorld>(runtime)) {}
    // The world was built on the runtime, so it has to go first. Resetting it here keeps that
    // order even if the members below are rearranged.
    ~RagdollBodyTest() override { world.reset(); }

    void SetUp() override {
        // The tuning values are shared by the class and outlive a test, so they are reset before
        // and after each one.
        tuning::RemoteSettingsValues::ResetClassWide();
        engine::animation::RegisterAnimationTypes();
        RegisterCharacterTypes();
        // A fixed seed makes the random draws repeat from run to run.
        engine::core::Random::Global().Seed(5);

        engine::core::SceneObject& street = runtime.CreateObject("Street");
        // A box 1 m high centred at y = -0.5 has its top at 0, the ground height the tests expect.
        // Along z it covers 40 - 60 = -20 to 100.
        street.GetTransform().SetPosition({0, -0.5f, 40});
        street.AddComponent<engine::physics::BoxCollider>().SetSize({20, 1, 120});
        // The same size as the collider on the same object, so the navigation mesh and the
        // physical ground agree.
        street.AddComponent<engine::navigation::NavMeshSource>().size = {20, 1, 120};

        // Race, rig and body refer to one another and get their fields after being added. The
        // batch holds this setup together, and no frame runs until it has ended.
        runtime.BeginBatch();
        engine::core::SceneObject& raceObject = runtime.CreateObject("Race");
        race = &raceObject.AddComponent<TestRace>();
        for (int i = 0; i < 3; ++i) {
            engine::core::SceneObject& point = runtime.CreateObject("Point" + std::to_string(i));
            // The points stand at z = 0, 20 and 40, each 5 m to the side and 3 m above the street.
            // A respawn on the mesh can so be told from one on the point itself.
            point.GetTransform().SetPosition({5, 3, 20.0f * float(i)});
            race->respawnPoints.emplace_back(&point.GetTransform());
        }
        engine::core::SceneObject& runner = runtime.CreateObject("Player");
        engine::core::SceneObject& modelObject = runtime.CreateObject("Model", &runner.GetTransform());
        model = &modelObject.GetTransform();
        animator = &modelObject.AddComponent<engine::animation::Animator>();
        animator->avatar = {"humanoid", engine::animation::HumanoidSkeleton::Build()};
        animator->controller = {"humanoid", HumanoidController::Build()};
        // The rig supplies the puppet, its behaviours, the hips and the rigid bodies. The fixture
        // sets none of these on the body, which has to find them by itself.
        auto& rig = runner.AddComponent<engine::puppet::RagdollRig>();
        rig.model = model;
        rig.visuals = false;
        rig.hitLayers = 1u << 9;
        body = &runner.AddComponent<Player>();
        body->isPlayer = true;
        body->gameManager = race;
        body->playerModel = model;
        body->animator = animator;
        body->respawnPoint = &runtime.CreateObject("RespawnPoint").GetTransform();
        body->weights = HumanoidUnitRates();
        // With an interval of 1000 s the animation variants do not change during a test, which
        // lasts some ten seconds at most.
        body->updateRandomIdleAnimatorProperty = {0, 1000, {0, 1, 2}, {0, 1, 2}, 0};
        body->updateRandomWalkAnimatorProperty = {0, 1000, {0, 1, 2, 3}, {}, 0};
        body->walkAnimationsWeights = {1, 1, 1, 1};
        body->unbalanceMaxTime = 0.5f;
        body->forceGetUpLayerMask = 1u << 3;
        body->defaultLayerMask = 1u << 9;
        body->joystick = &runtime.CreateObject("Stick").AddComponent<entities::joystick::Joystick>();
        runtime.EndBatch();
        // 30 frames for the runner to settle on the street before a test begins.
        Simulate(0.5);
    }
    void TearDown() override { tuning::RemoteSettingsValues::ResetClassWide(); }

    void Simulate(double seconds) {
        // The division may land just beside a whole number. Rounding keeps 0.5 s at 30 frames
        // where cutting off could give 29.
        for (int i = 0, frames = int(std::lround(seconds / FRAME)); i < frames; ++i) runtime.Frame(FRAME);
    }
    // Where the simulated body is, as opposed to the model's transform. A respawn moves the model
    // at once, while the hips show whether the ragdoll followed.
    Vec3 Hips() const { return body->hips->GetTransform().Position(); }

    engine::core::LogCapture log;
    engine::core::Runtime runtime;
    std::unique_ptr<engine::physics::PhysicsWorld> world;
    TestRace* race = nullptr;
    Player* body = nullptr;
    engine::core::Transform* model = nullptr;
    engine::animation::Animator* animator = nullptr;
};

TEST_F(RagdollBodyTest, TakesItsPartsFromTheRigThenDiesAndComesBackOnTheStreet) {
    // Stops the test here if a part is missing, since the lines below dereference them.
    ASSERT_TRUE(body->puppet && body->behaviourPuppet && body->behaviourFall && body->hips);
    EXPECT_EQ(body->hips->Name(), "hips");
    EXPECT_EQ(body->rigidbodies.size(), body->puppet->Rigidbodies().size());
    EXPECT_EQ(body->rigidbodies.size(), 11u);
    for (const std::string& m : log.Messages(engine::core::LogLevel::Warning))
        EXPECT_EQ(m.find("Player on"), std::string::npos) << m;

    body->Kill();
    // Two seconds give him time to fall, and also show that he does not get up again by himself.
    Simulate(2);
    EXPECT_FALSE(body->puppet->IsAlive());
    EXPECT_LT(Hips().y, 0.4f) << "a killed body lies on the street";

    // He lies where he fell, 5 m beside the nearest respawn point, which floats 3 m up.
    body->RespawnOnNavmesh();
    // Checked before any frame runs, so the flag and the model's position are the direct result of
    // the respawn. The ragdoll is judged after the next six seconds.
    EXPECT_FALSE(body->killed);
    EXPECT_TRUE(body->puppet->IsAlive());
    EXPECT_NEAR(model->Position().x, 5, 0.1f);
    EXPECT_NEAR(model->Position().z, 0, 0.1f);
    EXPECT_LT(model->Position().y, 0.3f) << "put on the mesh, not on the floating point";
    Simulate(6);
    EXPECT_NEAR(Hips().x, 5, 0.5f) << "the ragdoll came along";
    EXPECT_EQ(body->behaviourPuppet->GetState(), BehaviourPuppet::State::Puppet) << "back on his feet";
    // Hips above 0.7 mean standing; the killed body above had them below 0.4.
    EXPECT_GT(Hips().y, 0.7f);
}

TEST_F(RagdollBodyTest, AHardShoveUnbalancesHimUntilHeIsUpAgain) {
    BehaviourPuppet& balance = *body->behaviourPuppet;
    // Starts from the default layers, so the switch to the forced ones and back can be seen.
    balance.collisionLayers = body->defaultLayerMask;
    // The two bindings carry the puppet's balance events to the body and must be in place before
    // the hit. Without them the loss of balance would not reach it and its timer would not start.
    balance.onLoseBalance.AddPersistentCall({body, "OnLoseBalance", false, {}});
    balance.onRegainBalance.AddPersistentCall({body, "OnRegainBalance", false, {}});

    auto* broadcaster = body->hips->GetComponent<engine::puppet::MuscleCollisionBroadcaster>();
    ASSERT_NE(broadcaster, nullptr);
    broadcaster->Hit(10, {0, 0, 3000}, Hips());
    // Longer than the 0.5 s limit set in the fixture, so the timer has passed it and the forced
    // layers are in use while he is still off balance.
    Simulate(1.5);
    EXPECT_TRUE(body->loseBalance);
    EXPECT_GT(body->unbalanceTimer, 0.5f);
    EXPECT_EQ(balance.collisionLayers, body->forceGetUpLayerMask);

    // Time to get up. The regain event then clears the flag and puts the default layers back.
    Simulate(8);
    EXPECT_FALSE(body->loseBalance);
    EXPECT_EQ(balance.GetState(), BehaviourPuppet::State::Puppet);
    EXPECT_EQ(balance.collisionLayers, body->defaultLayerMask);
}

} // namespace
} // namespace lurch::game::character::testing

namespace lurch::game::character::testing {
namespace {

// However he got there (a hole, a bad shove), a runner out of the world comes back to the
// street once, with one line to say so, and stands again.
TEST_F(RagdollBodyTest, ARunnerWhoLeavesTheWorldIsPutBackOnTheStreetOnce) {
    // Far below the street and outside its 10 m half width. With z = 40 the third respawn point is
    // the nearest: it matches in z, while the others are 20 and 40 m further along.
    body->puppet->Teleport({40, -200, 40}, engine::core::IdentityQuat());
    Simulate(1);
    // Counts the messages instead of just looking for one, so a rescue repeated in any of the 60
    // frames would fail the test.
    int told = 0;
    for (const std::string& m : log.Messages(engine::core::LogLevel::Info))
        told += m.find("left the world") != std::string::npos;
    EXPECT_EQ(told, 1);
    EXPECT_FALSE(body->puppet->IsOutOfWorld());
    EXPECT_NEAR(model->Position().z, 40, 0.5f) << "at the nearest respawn point (number 2)";
    EXPECT_LT(std::abs(model->Position().y), 0.3f) << "on the mesh";
    Simulate(4);
    // Standing hips are about 1 m above the model's origin. With the model at street level, hips
    // lying below 0.4 would be more than 0.6 away, so this also shows that he is up.
    EXPECT_LT(glm::distance(Hips(), model->Position() + Vec3(0, 1, 0)), 0.6f) << "the ragdoll came along";
    for (const std::string& m : log.Messages(engine::core::LogLevel::Error))
        if (m.rfind("Joystick on", 0) != 0) ADD_FAILURE() << m; // the fixture's bare stick says it is bare
}

} // namespace
} // namespace lurch::game::character::testing
