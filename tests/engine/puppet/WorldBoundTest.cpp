// Leaving the world: a runner who goes off the end of a short platform into the void is reported
// once and hangs there, instead of being put back on an animated pose in the void over and over;
// a teleport brings him back whole; the body sandbox's runner is put back at his respawn point
// with one line.
#include <cmath>
#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "engine/animation/AnimationTypes.h"
#include "engine/animation/Animator.h"
#include "engine/animation/HumanoidController.h"
#include "engine/animation/HumanoidSkeleton.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/puppet/BehaviourPuppet.h"
#include "engine/puppet/KinematicRoot.h"
#include "engine/puppet/Puppet.h"
#include "engine/puppet/PuppetTypes.h"
#include "engine/puppet/RagdollRig.h"
#include "engine/puppet/StablePd.h"
#include "engine/puppet/sandbox/SandboxRunner.h"

namespace lurch::engine::puppet::testing {
namespace {

using animation::HumanoidController;
using core::Vec3;

// Near enough that a fall reaches the physics guard's bound in seconds.
constexpr float PHYSICS_BOUND = 300;
constexpr double FRAME = 1.0 / 60.0;

physics::PhysicsSettings Bounded() {
    physics::PhysicsSettings settings;
    settings.worldBound = PHYSICS_BOUND;
    return settings;
}

class WorldBoundTest : public ::testing::Test {
protected:
    WorldBoundTest() {
        animation::RegisterAnimationTypes();
        RegisterPuppetTypes();
        // A platform 12 m long with nothing below; its far edge at z = 6.
        core::SceneObject& platform = runtime.CreateObject("platform");
        platform.GetTransform().SetPosition(Vec3(0, -0.5f, 0));
        platform.AddComponent<physics::BoxCollider>().SetSize(Vec3(4, 1, 12));
    }
    ~WorldBoundTest() override { world.reset(); }

    // A runner built as scene files build him, facing the far edge from `z`; with `sandbox` he has
    // the sandbox's control, which walks him at 0.5 s, and a respawn point at the platform's start.
    RagdollParts MakeRunner(float z, bool sandbox) {
        runtime.BeginBatch();
        core::SceneObject& point = runtime.CreateObject("RespawnPoint");
        point.GetTransform().SetPosition(Vec3(0, 0, -4));
        core::SceneObject& root = runtime.CreateObject("Runner");
        model = &runtime.CreateObject("Model", &root.GetTransform());
        model->GetTransform().SetPosition(Vec3(0, 0, z));
        animator = &model->AddComponent<animation::Animator>();
        animator->avatar = {"humanoid", animation::HumanoidSkeleton::Build()};
        animator->controller = {"humanoid", HumanoidController::Build()};
        auto& rig = root.AddComponent<RagdollRig>();
        rig.model = &model->GetTransform();
        rig.visuals = false;
        if (sandbox) model->AddComponent<sandbox::SandboxRunner>().respawnPoint = &point.GetTransform();
        runtime.EndBatch();
        RagdollParts parts = rig.Parts();
        EXPECT_TRUE(parts) << "the ragdoll did not build";
        return parts;
    }

    void Walk() {
        animator->SetBool(HumanoidController::IDLE_STATE, false);
        animator->SetBool(HumanoidController::WALK_STATE, true);
    }

    void Simulate(double seconds, const std::function<void()>& each = {}) {
        for (int i = 0; i < int(std::lround(seconds / FRAME)); ++i) {
            runtime.Frame(FRAME);
            if (each) each();
        }
    }

    static Vec3 Hips(const RagdollParts& parts) { return parts.puppet->Body(0)->Position(); }
    static bool Sound(const RagdollParts& parts) {
        for (physics::Rigidbody* b : parts.puppet->Rigidbodies())
            if (b->IsFrozen() || !StablePd::IsFinite(b->Position()) || !StablePd::IsFinite(b->Velocity())) return false;
        return true;
    }

    core::LogCapture log;
    core::Runtime runtime;
    std::unique_ptr<physics::PhysicsWorld> world = std::make_unique<physics::PhysicsWorld>(runtime, Bounded());
    core::SceneObject* model = nullptr;
    animation::Animator* animator = nullptr;
};

struct BoundCase {
    const char* name;
    float minWorldHeight;
    float worldRadius;
};
// ctest lists cases by name, not by their bytes.
void PrintTo(const BoundCase& c, std::ostream* out) { *out << c.name; }

class LeftWorldTest : public WorldBoundTest, public ::testing::WithParamInterface<BoundCase> {};

// His root walks off as one without the ledge guard would. Before he is brought back he hangs
// where he left: no resets onto the pose in the void, no physics guard, nothing in the log. A
// bound set beyond the physics guard's is the guard's.
TEST_P(LeftWorldTest, IsReportedOnceAndHangsUntilTeleported) {
    const BoundCase& c = GetParam();
    RagdollParts parts = MakeRunner(2, false);
    parts.root->maxDrop = 0;
    parts.puppet->minWorldHeight = c.minWorldHeight;
    parts.puppet->worldRadius = c.worldRadius;
    int left = 0;
    Vec3 leftAt(0);
    parts.puppet->onLeftWorld.AddListener([&] {
        ++left;
        leftAt = Hips(parts);
    });
    Simulate(0.5);
    Walk();
    Simulate(40);
    EXPECT_EQ(left, 1) << c.name;
    EXPECT_TRUE(parts.puppet->IsOutOfWorld()) << c.name;
    EXPECT_EQ(parts.puppet->Recoveries(), 0) << c.name << ": put back on the pose in the void";
    EXPECT_TRUE(log.Messages(core::LogLevel::Warning).empty())
        << c.name << ::testing::PrintToString(log.Messages(core::LogLevel::Warning));
    EXPECT_LT(glm::length(Hips(parts) - leftAt), 0.5f) << c.name << ": hangs where he left";
    if (c.minWorldHeight > -100)
        EXPECT_NEAR(leftAt.y, c.minWorldHeight, 2) << c.name;
    else
        EXPECT_LT(glm::length(leftAt), PHYSICS_BOUND) << c.name;

    parts.puppet->Teleport(Vec3(0, 0, -4), core::IdentityQuat());
    parts.root->maxDrop = 10;
    Simulate(3);
    EXPECT_FALSE(parts.puppet->IsOutOfWorld()) << c.name;
    EXPECT_EQ(left, 1) << c.name;
    EXPECT_TRUE(Sound(parts)) << c.name;
    EXPECT_GT(Hips(parts).y, -0.5f) << c.name << ": back on the platform";
    EXPECT_LT(std::abs(Hips(parts).z - model->GetTransform().Position().z), 1.0f) << c.name << ": with his character";
}

INSTANTIATE_TEST_SUITE_P(Bounds, LeftWorldTest,
                         ::testing::Values(BoundCase{"below_the_street", -50, 5000},
                                           BoundCase{"at_the_physics_guard", -1e6f, 1e6f}),
                         [](const ::testing::TestParamInfo<BoundCase>& b) { return std::string(b.param.name); });

// With the ledge guard he walks up to the edge and no further: the street's end holds him.
TEST_F(WorldBoundTest, TheLedgeHoldsAWalkingRunner) {
    RagdollParts parts = MakeRunner(2, false);
    int left = 0;
    parts.puppet->onLeftWorld.AddListener([&] { ++left; });
    Simulate(0.5);
    Walk();
    float furthest = 0;
    Simulate(15, [&] { furthest = std::max(furthest, model->GetTransform().Position().z); });
    EXPECT_EQ(left, 0);
    EXPECT_LE(furthest, 6.01f);
    EXPECT_NEAR(model->GetTransform().Position().y, 0, 0.01f);
    EXPECT_GT(Hips(parts).y, 0.5f) << "on the platform";
}

// The body sandbox's runner: put back at his respawn point once, with one line that has the time.
TEST_F(WorldBoundTest, SandboxRunnerPutsHimBackAtTheRespawnPoint) {
    RagdollParts parts = MakeRunner(2, true);
    parts.root->maxDrop = 0;
    int left = 0;
    parts.puppet->onLeftWorld.AddListener([&] { ++left; });
    bool back = false;
    Simulate(20, [&] {
        if (back || !log.Contains("left the world at")) return;
        back = true;
        parts.root->maxDrop = 10; // the edge holds him from now on
    });
    ASSERT_TRUE(back) << "never put back";
    EXPECT_EQ(left, 1);
    int lines = 0;
    for (const std::string& m : log.Messages(core::LogLevel::Info)) lines += m.find("left the world at") != std::string::npos;
    EXPECT_EQ(lines, 1) << ::testing::PrintToString(log.Messages());
    EXPECT_TRUE(log.Contains("put back at RespawnPoint at")) << ::testing::PrintToString(log.Messages());
    EXPECT_TRUE(log.Messages(core::LogLevel::Warning).empty()) << ::testing::PrintToString(log.Messages(core::LogLevel::Warning));
    EXPECT_FALSE(parts.puppet->IsOutOfWorld());
    EXPECT_TRUE(Sound(parts));
    EXPECT_GT(Hips(parts).y, 0.5f) << "standing on the platform";
    EXPECT_EQ(parts.balance->GetState(), BehaviourPuppet::State::Puppet);
}

} // namespace
} // namespace lurch::engine::puppet::testing
