// The chicken on a floor with a navigation mesh: walking and resting by turns, the take-off a
// second after a runner's bump, a bump that comes while it is flying or about to, a short
// flight that lifts the bird only partly, its destination marker going with it; and a real
// ragdoll's touch.
#include <gtest/gtest.h>

#include "engine/animation/Animator.h"
#include "engine/core/Instantiate.h"
#include "game/hazards/Chicken.h"
#include "game/hazards/ChickenCollider.h"
#include "game/hazards/ChickenFlyTrigger.h"
#include "tests/game/hazards/ObstacleStreet.h"
#include "tests/game/hazards/RunnerOnStreet.h"

namespace lurch::game::hazards::testing {
namespace {

class ChickenTest : public ObstacleStreet {
protected:
    void SetUp() override {
        Floor(15);
        SceneObject* copy = engine::core::Instantiate(Load("content/templates/hazards/chicken.json"), Vec3(0, 0.1f, 0),
                                                      engine::core::IdentityQuat());
        ASSERT_TRUE(copy);
        chicken = copy->GetComponent<Chicken>();
        collider = copy->GetTransform().Find("Model")->GetSceneObject().GetComponent<ChickenCollider>();
        ASSERT_TRUE(chicken && collider);
        SceneObject& runner = runtime.CreateObject("Runner");
        runner.AddComponent<ChickenFlyTrigger>();
        runnerFoot =
            &runtime.CreateObject("foot", &runtime.CreateObject("Body", &runner.GetTransform()).GetTransform());
        stranger = &runtime.CreateObject("Ball");
    }
    void Bump(SceneObject& by) {
        engine::core::Collision contact;
        contact.sceneObject = &by;
        collider->OnCollisionEnter(contact);
    }
    int State() const { return chicken->animator->GetInt("state"); }
    float Lift() const { return chicken->chickenModel->LocalPosition().y; }
    engine::navigation::PathFollower& Follower() const { return *chicken->characterPathfinder3D; }
    // Seconds until `done`, or -1 after `limit`.
    double Until(const std::function<bool()>& done, double limit = 20) {
        for (int i = 1; i <= int(limit / FRAME); ++i) {
            runtime.Frame(FRAME);
            if (done()) return i * FRAME;
        }
        return -1;
    }
    void SendTargetTo(const Vec3& at) {
        chicken->pathfinderTarget->GetTransform().SetPosition(at);
        Follower().SetDestination(chicken->pathfinderTarget.Get());
    }

    Chicken* chicken = nullptr;
    ChickenCollider* collider = nullptr;
    SceneObject* runnerFoot = nullptr;
    SceneObject* stranger = nullptr;
};

TEST_F(ChickenTest, ItWalksToASpotNearbyRestsTwoSecondsThereAndWalksOn) {
    Seconds(FRAME);
    ASSERT_TRUE(chicken->pathfinderTarget);
    EXPECT_EQ(chicken->pathfinderTarget->Name(), "Chicken path target");
    EXPECT_EQ(State(), Chicken::WALK);
    const Vec3 start = chicken->GetTransform().Position();
    EXPECT_LE(glm::distance(chicken->pathfinderTarget->GetTransform().Position(), start),
              Chicken::WANDER_RADIUS + 0.5f);
    ASSERT_GT(Until([&] { return chicken->idle; }), 0);
    EXPECT_EQ(State(), Chicken::IDLE);
    EXPECT_EQ(chicken->idleTime, 2);
    EXPECT_LE(glm::distance(chicken->GetTransform().Position(), chicken->pathfinderTarget->GetTransform().Position()),
              Follower().cornerThreshold);
    const double rest = Until([&] { return !chicken->idle; });
    EXPECT_NEAR(rest, 2, 2 * FRAME);
    EXPECT_EQ(State(), Chicken::WALK);
    EXPECT_EQ(Lift(), 0);
}

TEST_F(ChickenTest, ARunnersBumpSendsItFlyingASecondLaterWhateverItIsDoing) {
    ASSERT_GT(Until([&] { return chicken->idle; }), 0);
    Bump(*stranger); // not a runner
    EXPECT_FALSE(chicken->activateFlyTriggered);
    Bump(*runnerFoot);
    EXPECT_TRUE(chicken->activateFlyTriggered);
    Seconds(0.5);
    EXPECT_TRUE(chicken->idle); // the rest goes on meanwhile
    Bump(*runnerFoot);          // does not restart the countdown
    EXPECT_GE(chicken->activateFlyTimer, 0.45f);
    const double takeOff = Until([&] { return chicken->fly; });
    EXPECT_NEAR(takeOff, 0.5, 2 * FRAME);
    EXPECT_FALSE(chicken->idle);
    EXPECT_FALSE(chicken->activateFlyTriggered);
    EXPECT_EQ(State(), Chicken::FLY);
    EXPECT_EQ(Follower().speed, 2);
    // A long flight: up to full height in a fifth of a second; bumps meanwhile change nothing.
    SendTargetTo(chicken->GetTransform().Position() + Vec3(4, 0, 0));
    Seconds(0.25);
    EXPECT_FLOAT_EQ(Lift(), chicken->flyHeight);
    Bump(*runnerFoot);
    EXPECT_FALSE(chicken->activateFlyTriggered);
    ASSERT_GT(Until([&] { return chicken->idle; }), 0);
    EXPECT_FALSE(chicken->fly);
    EXPECT_EQ(Follower().speed, 1);
    Seconds(0.25);
    EXPECT_EQ(Lift(), 0);
}

TEST_F(ChickenTest, AFlightThatLandsAfterATenthOfASecondLiftsTheBirdHalfway) {
    Seconds(FRAME);
    chicken->ActivateFly();
    SendTargetTo(chicken->GetTransform().Position() + Vec3(4, 0, 0));
    float highest = 0;
    // The frame on which 0.1 s is reached is the one that lands it.
    for (int i = 0; i < 5; ++i) {
        if (i == 5 - 1) chicken->pathfinderTarget->GetTransform().SetPosition(chicken->GetTransform().Position());
        runtime.Frame(0.02);
        highest = std::max(highest, Lift());
    }
    EXPECT_TRUE(chicken->idle);
    for (int i = 0; i < 10; ++i) {
        runtime.Frame(0.02);
        highest = std::max(highest, Lift());
    }
    EXPECT_NEAR(highest, 0.5f * chicken->flyHeight, 1e-4f);
    EXPECT_EQ(Lift(), 0);
}

TEST_F(ChickenTest, ItsDestinationMarkerGoesWithIt) {
    Seconds(FRAME);
    engine::core::Ref<SceneObject> marker = chicken->pathfinderTarget;
    ASSERT_TRUE(marker);
    runtime.Destroy(&chicken->GetSceneObject());
    Seconds(FRAME);
    EXPECT_FALSE(marker);
}

// The game's chicken against a real ragdoll: the body's touch reaches the bird through physics,
// scares it and knocks the runner out.
class ChickenContactTest : public RunnerOnStreet {
protected:
    void SetUp() override {
        RunnerOnStreet::SetUp();
        engine::core::ContentRoot::Set(LURCH_SOURCE_DIR);
        app::RegisterAllTypes();
    }
    ~ChickenContactTest() override { engine::core::ContentRoot::Set(std::filesystem::current_path()); }
};

TEST_F(ChickenContactTest, ARunnersBodyTouchingTheBirdScaresItAndKnocksHimOut) {
    Compose(Role::Bot, false);
    runner->GetSceneObject().AddComponent<ChickenFlyTrigger>();
    const Vec3 feet = runner->playerModel->Position();
    SceneObject* copy = engine::core::Instantiate(LoadTemplate("content/templates/hazards/chicken.json"),
                                                  feet + Vec3(0.1f, 0.1f, 0.1f), engine::core::IdentityQuat());
    ASSERT_TRUE(copy);
    Chicken& chicken = *copy->GetComponent<Chicken>();
    Simulate(0.1);
    EXPECT_TRUE(chicken.activateFlyTriggered);
    EXPECT_TRUE(runner->killed);
    Simulate(1.1);
    EXPECT_TRUE(chicken.fly);
}

} // namespace
} // namespace lurch::game::hazards::testing
