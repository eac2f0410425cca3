// The player's heading follows the stick's sideways deflection, only while balanced.
#include <gtest/gtest.h>

#include "tests/game/entities/CharacterFixture.h"

namespace lurch::game::entities::testing {
namespace {

using engine::puppet::BehaviourPuppet;
using tuning::RemoteSettingsValues;

// The stick is pushed sideways, frames are run, and the model's heading is compared with the
// deflection times 80 degrees a second times the time run. SetUp fixes that rate, adds the player
// and the stick and runs once, so a test begins with a settled scene. A deflection persists from
// run to run until it is changed or released, so tests can block turning, lift the block and
// expect the held stick to take effect without a new drag.
class TurningTest : public CharacterSceneTest {
protected:
    void SetUp() override {
        CharacterSceneTest::SetUp();
        RemoteSettingsValues::MAN_ROTATION = 80;
        AddPlayer();
        AddStick();
        Run();
    }
    // The angle is read from the animator's own transform, so it stays readable when a test clears
    // the component's model pointer.
    float Heading() { return animator->GetTransform().LocalEulerAngles().y; }
};

TEST_F(TurningTest, FullSidewaysDeflectionTurnsManRotationDegreesASecond) {
    DeflectRight(1);
    Run(); // the stick (system 6) is read by the turning (33) in the same run
    EXPECT_NEAR(Heading(), 80 * DT, 1e-3f);
    Run(3); // no new drag step: the stick keeps its value
    EXPECT_NEAR(Heading(), 80 * 4 * DT, 1e-3f);
    // A new start is needed because deflection is measured from it. One run at half to the left
    // takes 40 * DT off the four full steps, leaving 280 * DT.
    BeginDrag(0, 0);
    Drag(-50, 0); // half to the left
    Run();
    EXPECT_NEAR(Heading(), 80 * 4 * DT - 40 * DT, 1e-3f);
}

TEST_F(TurningTest, AReleasedStickLeavesTheHeading) {
    DeflectRight(1);
    Run();
    const float heading = Heading();
    EndDrag();
    Run(4);
    EXPECT_NEAR(Heading(), heading, 1e-4f);
}

struct UnbalancedCase {
    const char* name;
    BehaviourPuppet::State state;
};

TEST_F(TurningTest, NoTurningWhileUnbalancedOrGettingUp) {
    for (UnbalancedCase c : {UnbalancedCase{"unpinned", BehaviourPuppet::State::Unpinned},
                             UnbalancedCase{"getting up", BehaviourPuppet::State::GetUp}}) {
        SCOPED_TRACE(c.name);
        balance->SetState(c.state);
        ASSERT_EQ(balance->GetState(), c.state);
        // Taken anew on each pass, because the previous pass ended with one frame of turning.
        const float heading = Heading();
        DeflectRight(1);
        Run(3);
        EXPECT_EQ(Heading(), heading);
        // The stick is still held from before, so one run in the balanced state gives exactly one
        // step of 80 * DT.
        balance->SetState(BehaviourPuppet::State::Puppet);
        Run();
        EXPECT_NEAR(Heading(), heading + 80 * DT, 1e-3f) << "balanced again: it turns";
    }
}

TEST_F(TurningTest, NoTurningWhileAStandUpPlays) {
    animator->SetFloat("stand_up_process", 0.3f);
    DeflectRight(1);
    Run(2);
    EXPECT_EQ(Heading(), 0);
    // Only the animator value changes here; the stick has been held over since the blocked runs.
    animator->SetFloat("stand_up_process", 0);
    Run();
    EXPECT_NEAR(Heading(), 80 * DT, 1e-3f);
}

TEST_F(TurningTest, NoBalanceBehaviourOrModelTransformMeansNoTurning) {
    Get<C::PuppetComponent>(player).behaviourPuppet = nullptr;
    DeflectRight(1);
    Run(2);
    EXPECT_EQ(Heading(), 0);
    // The behaviour is put back first, so that the missing transform is the only thing that can
    // prevent turning in the second half.
    Get<C::PuppetComponent>(player).behaviourPuppet = balance;
    Get<C::CharacterComponent>(player).characterModelTransform = nullptr;
    Run(2); // nothing to turn, and nothing fails
    EXPECT_EQ(Heading(), 0);
}

} // namespace
} // namespace lurch::game::entities::testing
