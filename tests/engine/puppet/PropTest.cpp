// The hat on his head: put on, swapped, taken off, worn through a walk.
#include "engine/puppet/HumanoidRig.h"
#include "engine/puppet/PropHolder.h"
#include "tests/engine/puppet/PuppetFixture.h"

namespace lurch::engine::puppet::testing {
namespace {

class PropTest : public PuppetFixture {
protected:
    // A pool of hats, inactive, the way a scene keeps them.
    SceneObject& Hat(const std::string& name, SceneObject& pool, const Vec3& at) {
        SceneObject& hat = runtime.CreateObject(name, &pool.GetTransform());
        // Each hat gets its own offset in the pool, so a later check can tell that it went back to
        // its own place and not just to the pool's origin.
        hat.GetTransform().SetLocalPosition(at);
        hat.SetActive(false);
        return hat;
    }
};

TEST_F(PropTest, HatsGoOnAndBackToWhereTheyCameFrom) {
    Runner& r = MakeRunner();
    PropHolder& holder = *r.parts.hat;
    SceneObject& pool = runtime.CreateObject("Hats");
    SceneObject& cap = Hat("cap", pool, Vec3(1, 0, 0));
    SceneObject& topHat = Hat("topHat", pool, Vec3(2, 0, 0));
    Simulate(0.2);

    holder.SetCurrentProp(&cap);
    EXPECT_EQ(holder.CurrentProp(), &cap);
    EXPECT_EQ(cap.GetTransform().Parent(), &holder.GetTransform());
    EXPECT_EQ(cap.GetTransform().LocalPosition(), Vec3(0));
    EXPECT_TRUE(cap.ActiveInHierarchy());

    // Swapped without taking the cap off first, so the holder has to return the cap before it
    // takes the new hat: parent, local position and inactive state.
    holder.SetCurrentProp(&topHat);
    EXPECT_EQ(holder.CurrentProp(), &topHat);
    EXPECT_EQ(cap.GetTransform().Parent(), &pool.GetTransform()) << "the old hat goes back to the pool";
    EXPECT_EQ(cap.GetTransform().LocalPosition(), Vec3(1, 0, 0));
    EXPECT_FALSE(cap.ActiveSelf());
    EXPECT_TRUE(topHat.ActiveInHierarchy());

    holder.SetCurrentProp(nullptr);
    EXPECT_EQ(holder.CurrentProp(), nullptr);
    EXPECT_EQ(topHat.GetTransform().Parent(), &pool.GetTransform());
    EXPECT_FALSE(topHat.ActiveSelf());

    // The same hat can be handed out again, and one that is destroyed is simply gone.
    holder.SetCurrentProp(&cap);
    runtime.Destroy(&cap);
    // Three frames for the destruction to go through before the holder is asked again.
    Simulate(0.05);
    EXPECT_EQ(holder.CurrentProp(), nullptr);
    holder.SetCurrentProp(&topHat);
    EXPECT_EQ(holder.CurrentProp(), &topHat);
}

TEST_F(PropTest, HatRidesOnTheHeadThroughAWalkAndAFall) {
    Runner& r = MakeRunner();
    SceneObject& hat = runtime.CreateObject("hat");
    r.parts.hat->SetCurrentProp(&hat);
    Simulate(0.5);
    r.Walk();
    float worst = 0;
    auto check = [&] {
        const physics::Rigidbody& head = r.Body("head");
        // The expected place is worked out from the head's body, not from the animated bone. After
        // Kill the two part ways, and the hat has to stay with the body. The same maximum runs on
        // through walk and fall.
        worst = std::max(worst, glm::length(hat.GetTransform().Position() - head.GetTransform().TransformPoint(HumanoidRig::Plan().propHolderPosition)));
        return true;
    };
    Simulate(3, check);
    r.puppet().Kill();
    Simulate(2, check);
    EXPECT_LT(worst, 1e-3f);
}

TEST_F(PropTest, HolderCannotCarryItsOwnBody) {
    Runner& r = MakeRunner();
    // The holder is itself somewhere below this root, so carrying it would make the root a child
    // of its own descendant. The holder has to refuse and stay empty.
    r.parts.hat->SetCurrentProp(r.root);
    EXPECT_EQ(r.parts.hat->CurrentProp(), nullptr);
    EXPECT_TRUE(log.Contains("cannot be carried", core::LogLevel::Error));
}

} // namespace
} // namespace lurch::engine::puppet::testing
