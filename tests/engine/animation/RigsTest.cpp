// The simpler rigs: the chicken's state switch, the cyclist's pedalling, the policeman's run,
// and the names the scene files use for all of them.
#include <cmath>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/animation/AnimationTypes.h"
#include "engine/animation/AssetLibrary.h"
#include "engine/animation/ChickenRig.h"
#include "engine/animation/CyclistRig.h"
#include "engine/animation/HumanoidSkeleton.h"
#include "engine/animation/PolicemanRig.h"
#include "engine/core/Transform.h"
#include "tests/engine/animation/AnimationTestSupport.h"

namespace lurch::engine::animation::testing {
namespace {

using core::Vec3;

// Adds nothing to the shared fixture; it only groups these tests under their own suite name.
class RigsTest : public AnimationFixture {};

TEST_F(RigsTest, TheChickensStateIntPicksIdleWalkOrFlyAndNothingMovesIt) {
    Animator& hen = MakeAnimated(ChickenRig::Controller(), ChickenRig::BuildSkeleton(), "Chicken");
    struct Case {
        int state;
        const char* name;
    } cases[] = {{1, "Walk"}, {2, "Fly"}, {0, "Idle"}, {2, "Fly"}, {1, "Walk"}};
    // The order makes the hen leave each state at least once and enter Walk and Fly twice, so a
    // switch that works in one direction only is caught. Each switch gets 20 frames, a third of a
    // second, before the state's name is checked.
    for (const Case& k : cases) {
        hen.SetInt(ChickenRig::STATE, k.state);
        for (int i = 0; i < 20; ++i) hen.Evaluate(1 / 60.0f);
        EXPECT_TRUE(hen.GetCurrentStateInfo(0).IsName(k.name)) << k.state;
    }
    // An exact comparison: even a tiny root motion left in one of the three clips would add up
    // over the 100 frames and fail here.
    EXPECT_EQ(hen.GetTransform().Position(), Vec3(0));
    // Flying flaps the wings: the left wing's angle swings widely within a pass.
    hen.SetInt(ChickenRig::STATE, 2);
    // Both start beyond any possible angle, so the first sample replaces both.
    float low = 1e9f, high = -1e9f;
    for (int i = 0; i < 60; ++i) {
        hen.Evaluate(1 / 60.0f);
        // The signed difference from zero keeps a small swing small: 350 degrees counts as -10.
        // Read raw, a wing trembling around zero could jump between 1 and 359 and pass the check
        // below without flapping.
        const float z = core::DeltaAngle(0, hen.GetBoneTransform("leftWing")->LocalEulerAngles().z);
        low = std::min(low, z);
        high = std::max(high, z);
    }
    EXPECT_GT(high - low, 100);
}

TEST_F(RigsTest, TheCyclistsCrankTurnsOncePerPassWithTheFeetOnThePedals) {
    auto rider = HumanoidSkeleton::BuildRider();
    Animator& cyclist = MakeAnimated(CyclistRig::Controller(), rider, "Cyclist");
    const int framesPerPass = int(std::lround(CyclistRig::LENGTH * 60));
    for (int i = 0; i < framesPerPass / 4; ++i) cyclist.Evaluate(1 / 60.0f);
    // The normalized time counts passes, so a quarter of a pass gives 0.25 * 360 = 90 degrees. The
    // measured angle, not 90 itself, is used for the pedals below, so rounding to whole frames
    // does not add to the foot error.
    const float crank = 360.0f * float(cyclist.GetCurrentStateInfo(0).normalizedTime);
    EXPECT_NEAR(crank, 90, 1);
    const auto model = cyclist.GetModelSpacePose();
    for (bool left : {true, false}) {
        const Vec3 ankle = model[size_t(rider->FindBone(left ? "leftFoot" : "rightFoot"))].position;
        // The ankle belongs 5 cm above the pedal. Both points are in model space, so where the
        // rider stands in the scene plays no part.
        const Vec3 pedal = CyclistRig::PedalPosition(crank, left) + Vec3(0, 0.05f, 0);
        EXPECT_LT(glm::distance(ankle, pedal), 0.03f) << (left ? "left" : "right");
    }
    EXPECT_EQ(cyclist.GetTransform().Position(), Vec3(0));
    // "speed" doubles the cadence.
    cyclist.SetFloat(CyclistRig::SPEED, 2);
    const double before = cyclist.GetCurrentStateInfo(0).normalizedTime;
    cyclist.Evaluate(0.3f);
    // At speed 2, 0.3 s of game time uses up 0.6 s of the clip; dividing by its length turns that
    // into passes.
    EXPECT_NEAR(cyclist.GetCurrentStateInfo(0).normalizedTime - before, 2 * 0.3 / CyclistRig::LENGTH, 1e-6);
}

TEST_F(RigsTest, ThePolicemanRunsOnlyWhileRunIsSetAtTheSpeedParameter) {
    auto controller = PolicemanRig::Controller();
    auto man = HumanoidSkeleton::Build();
    Animator& cop = MakeAnimated(controller, man, "Policeman");
    // Set before the run flag, to show that a speed alone does not move him.
    cop.SetFloat(PolicemanRig::SPEED, 1.1f);
    for (int i = 0; i < 60; ++i) cop.Evaluate(1 / 60.0f);
    EXPECT_NEAR(glm::length(cop.GetTransform().Position()), 0, 1e-6f); // standing
    cop.SetBool(PolicemanRig::RUN, true);
    cop.Evaluate(1 / 60.0f);
    for (int i = 0; i < 30; ++i) cop.Evaluate(1 / 60.0f); // past the fade in
    const Vec3 start = cop.GetTransform().Position();
    // Converts passes into seconds of the clip, the unit RootMotionBetween is asked in below.
    const double t0 = cop.GetCurrentStateInfo(0).normalizedTime * PolicemanRig::Running()->length;
    for (int i = 0; i < 144; ++i) cop.Evaluate(1 / 60.0f); // two passes at 1.1
    // 144 frames are 2.4 s, which at speed 1.1 cover 2.64 s of the clip. The span starts wherever
    // the clip stood after the fade, so the test does not depend on the fade's length.
    const RootMotion expected = PolicemanRig::Running()->RootMotionBetween(t0, t0 + 1.1 * 144 / 60.0);
    EXPECT_NEAR(cop.GetTransform().Position().z - start.z, expected.position.z, 1e-3f);
    // Checks the expectation itself against the nominal speed; without it, a clip with no root
    // motion would agree with a policeman who stands still.
    EXPECT_NEAR(expected.position.z, PolicemanRig::RUN_SPEED * 1.1f * 144 / 60.0f, 0.05f);
    cop.SetBool(PolicemanRig::RUN, false);
    for (int i = 0; i < 60; ++i) cop.Evaluate(1 / 60.0f);
    const Vec3 stopped = cop.GetTransform().Position();
    // One more frame after a second of fading out must not move him at all, hence the exact
    // comparison.
    cop.Evaluate(1 / 60.0f);
    EXPECT_EQ(cop.GetTransform().Position(), stopped);
    EXPECT_TRUE(cop.GetCurrentStateInfo(0).IsName("Idle"));
}

TEST_F(RigsTest, SceneFilesReachEveryBuiltInSkeletonAndController) {
    RegisterAnimationTypes();
    for (const char* name : {"humanoid", "cyclist", "chicken"}) {
        SCOPED_TRACE(name);
        auto skeleton = AssetLibrary<Skeleton>::Global().Find(name);
        ASSERT_NE(skeleton, nullptr);
        EXPECT_EQ(skeleton->Name(), name);
    }
    // The policeman appears only in this list: he has a controller of his own, but the test above
    // runs it on the humanoid skeleton.
    for (const char* name : {"humanoid", "policeman", "chicken", "cyclist"}) {
        SCOPED_TRACE(name);
        auto controller = AssetLibrary<AnimatorController>::Global().Find(name);
        ASSERT_NE(controller, nullptr);
        EXPECT_TRUE(controller->Finished());
    }
    EXPECT_NE(core::TypeRegistry::Global().Find("Animator"), nullptr);
    EXPECT_NE(core::TypeRegistry::Global().Find("ClipPlayer"), nullptr);
    EXPECT_TRUE(log.Messages(core::LogLevel::Error).empty());
}

} // namespace
} // namespace lurch::engine::animation::testing
