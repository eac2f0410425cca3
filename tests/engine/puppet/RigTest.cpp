// The humanoid rig and its builder; the game's pin-weight writes.
#include <ostream>

#include "engine/animation/HumanoidSkeleton.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/puppet/HumanoidRig.h"
#include "engine/puppet/RagdollBuilder.h"
#include "tests/engine/puppet/PuppetFixture.h"

namespace lurch::engine::puppet::testing {
namespace {

class RigTest : public PuppetFixture {};

struct BadPlanCase {
    const char* name;
    void (*spoil)(RagdollPlan&);
    const char* message;
};
// ctest lists cases by name, not by their bytes.
void PrintTo(const BadPlanCase& c, std::ostream* out) { *out << c.name; }

class BadPlanTest : public RigTest, public ::testing::WithParamInterface<BadPlanCase> {};

TEST_P(BadPlanTest, IsRefusedWithTheReasonAndLeavesNothing) {
    const BadPlanCase& c = GetParam();
    RagdollPlan plan = HumanoidRig::Plan();
    c.spoil(plan);
    SceneObject& root = runtime.CreateObject("Runner");
    SceneObject& model = runtime.CreateObject("Model", &root.GetTransform());
    const size_t objectsBefore = runtime.AllObjects().size();
    const RagdollParts parts = RagdollBuilder::Build(root.GetTransform(), model.GetTransform(), *skeleton, plan);
    EXPECT_FALSE(parts) << c.name;
    EXPECT_EQ(runtime.AllObjects().size(), objectsBefore) << c.name;
    EXPECT_TRUE(log.Contains(c.message, core::LogLevel::Error)) << c.name << ": " << ::testing::PrintToString(log.Messages());
}

INSTANTIATE_TEST_SUITE_P(
    Plans, BadPlanTest,
    ::testing::Values(
        BadPlanCase{"unknown_bone", [](RagdollPlan& s) { s.bodies[4].bone = "tail"; }, "bone tail is not in skeleton humanoid"},
        BadPlanCase{"parent_after_child", [](RagdollPlan& s) { s.bodies[2].parent = 5; }, "parent 5 is not a body listed before it"},
        BadPlanCase{"no_mass", [](RagdollPlan& s) { s.bodies[1].mass = 0; }, "mass 0 is not a positive number"},
        BadPlanCase{"twice", [](RagdollPlan& s) { s.bodies[3].name = "chest"; }, "body 3 (chest) is named twice"},
        BadPlanCase{"loose", [](RagdollPlan& s) { s.bodies[6].joint = RagdollJointKind::None; }, "has no joint to its parent"},
        BadPlanCase{"ignored_stranger", [](RagdollPlan& s) { s.ignoredPairs.push_back({"hips", "tail"}); },
                    "ignored pair hips, tail"}),
    [](const ::testing::TestParamInfo<BadPlanCase>& b) { return std::string(b.param.name); });

// A hard crash must not tear the ragdoll apart: every joint holds its two bodies together.
TEST_F(RigTest, JointsHoldThroughAHardCrash) {
    Runner& r = MakeRunner();
    Simulate(0.5);
    Puppet& p = r.puppet();
    std::vector<Vec3> anchor(size_t(p.MuscleCount())); // where each body hangs, in its parent's frame
    for (int i = 1; i < p.MuscleCount(); ++i)
        anchor[size_t(i)] = p.Body(p.muscles[size_t(i)].parent)->GetTransform().InverseTransformPoint(p.Body(i)->Position());
    SceneObject& car = Crate("car", Vec3(4, 0.7f, 0), Vec3(1.8f, 1.2f, 3.8f), 1200);
    car.GetComponent<physics::Rigidbody>()->SetVelocity(Vec3(-15, 0, 0));
    auto stretch = [&] {
        float most = 0;
        for (int i = 1; i < p.MuscleCount(); ++i) {
            const Vec3 held = p.Body(p.muscles[size_t(i)].parent)->GetTransform().TransformPoint(anchor[size_t(i)]);
            most = std::max(most, glm::length(p.Body(i)->Position() - held));
        }
        return most;
    };
    float worst = 0;
    Simulate(2.5, [&] {
        worst = std::max(worst, stretch());
        return true;
    });
    EXPECT_EQ(r.loseBalanceEvents, 1);
    // The impact itself may pull a joint open for a moment (a tonne against a forearm), but
    // only by centimetres, and it closes again once the car is gone.
    EXPECT_LT(worst, 0.1f) << "a joint stretched (m)";
    runtime.Destroy(&car);
    Simulate(1);
    EXPECT_LT(stretch(), 0.01f) << "a joint stayed open (m)";
    EXPECT_TRUE(r.Sound());
}

// Hazard triggers take a runner by the collider named "chest" and find him by its root.
TEST_F(RigTest, WalkingIntoATriggerShowsHisChest) {
    struct Gate : core::Component {
        std::vector<physics::Collider*> entered;
        void OnTriggerEnter(core::Component& other) override { entered.push_back(static_cast<physics::Collider*>(&other)); }
    };
    SceneObject& gate = runtime.CreateObject("gate");
    gate.GetTransform().SetPosition(Vec3(0, 1, 3));
    auto& box = gate.AddComponent<physics::BoxCollider>();
    box.SetSize(Vec3(3, 2, 0.5f));
    box.SetIsTrigger(true);
    Gate& seen = gate.AddComponent<Gate>();
    Runner& r = MakeRunner();
    Simulate(0.5);
    r.Walk();
    Simulate(4);
    const physics::Collider* chest = nullptr;
    for (physics::Collider* c : seen.entered)
        if (c->GetSceneObject().Name() == "chest") chest = c;
    ASSERT_NE(chest, nullptr);
    EXPECT_EQ(&chest->Root(), &r.root->GetTransform());
}

// What the game writes into the muscles: the pin share, and the ranges used while walking and
// running.
TEST_F(RigTest, PinWeightsAndGaitRangesReachTheBodies) {
    Runner& r = MakeRunner();
    Muscle& arm = *r.puppet().GetMuscle("leftUpperArm");
    arm.props.pinWeightWhenWalk = core::Vec2(0.6f, 0.6f);
    arm.props.pinWeightWhenRun = core::Vec2(0.25f, 0.25f);
    const int i = r.puppet().MuscleIndex("leftUpperArm");
    Simulate(1);
    EXPECT_NEAR(r.puppet().AppliedPin(i), 0.6f, 0.01f) << "standing: the slow end of the walking range";
    r.Walk();
    Simulate(2);
    EXPECT_NEAR(r.puppet().AppliedPin(i), 0.6f, 0.01f);
    r.Run();
    Simulate(2);
    EXPECT_NEAR(r.puppet().AppliedPin(i), 0.25f, 0.01f);
    EXPECT_NEAR(r.puppet().AppliedPin(0), 1, 0.01f) << "other muscles keep theirs";

    // Pin weight 0 on both arms: they are no longer pulled to their places, only turned by
    // their muscles, so they trail the swinging clip; the body stays on its feet.
    for (const char* name : {"leftUpperArm", "leftLowerArm"}) r.puppet().GetMuscle(name)->props.pinWeight = 0;
    float drift = 0;
    Simulate(2, [&] {
        drift = std::max(drift, r.Offset("leftLowerArm"));
        return true;
    });
    EXPECT_EQ(r.puppet().AppliedPin(i), 0);
    EXPECT_GT(drift, 0.05f);
    EXPECT_EQ(r.loseBalanceEvents, 0);
}

TEST_F(RigTest, HumanoidRigFitsTheHumanoidSkeleton) {
    EXPECT_EQ(RagdollBuilder::Check(*skeleton, HumanoidRig::Plan()), "");
    float mass = 0;
    for (const RagdollBodyPlan& b : HumanoidRig::Plan().bodies) mass += b.mass;
    EXPECT_FLOAT_EQ(mass, HumanoidRig::TOTAL_MASS);
    // Standing at rest, the soles are on the street: the lowest point of the ragdoll is at 0.
    Runner& r = MakeRunner(Vec3(0), false);
    Simulate(1);
    float lowest = 1e9f;
    for (const char* leg : {"leftLowerLeg", "rightLowerLeg"}) {
        const physics::Rigidbody& shin = r.Body(leg);
        lowest = std::min(lowest, shin.GetTransform().TransformPoint(Vec3(0, -(animation::HumanoidSkeleton::SHIN + 0.06f), 0)).y);
    }
    EXPECT_NEAR(lowest, 0, 0.03f);
}

} // namespace
} // namespace lurch::engine::puppet::testing
