// The finish gates (opened once, by the first runner through, handed to the race controller
// for its opening show) and the scale pulse of the finish screen's bottles.
#include <gtest/gtest.h>

#include "engine/animation/AnimationTypes.h"
#include "engine/animation/ClipPlayer.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "game/character/CharacterTypes.h"
#include "game/character/Player.h"
#include "game/hazards/BumbScript.h"
#include "game/hazards/FreeBeerGatesOpenAnimation.h"
#include "game/hazards/FreeBeerGatesOpenTrigger.h"
#include "game/race/GameManager.h"

namespace lurch::game::hazards::testing {
namespace {

using engine::animation::ClipPlayer;
using engine::animation::Curve;
using engine::core::SceneObject;
using engine::core::Vec3;

class GatesTest : public ::testing::Test {
protected:
    // The types of both modules are registered before any test builds an object.
    void SetUp() override {
        engine::animation::RegisterAnimationTypes();
        character::RegisterCharacterTypes();
    }
    // The gates with their opening clip, swinging the left door over 1.5 s.
    ClipPlayer& Gates() {
        SceneObject& gates = runtime.CreateObject("FreeBeerGates");
        // The clip's track names its target by this child's name, so the two strings have to stay
        // equal. The track turns the door from 0 to -100 degrees about y.
        runtime.CreateObject("LeftDoor", &gates.GetTransform());
        auto& player = gates.AddComponent<ClipPlayer>();
        engine::animation::PropertyClip clip;
        clip.name = "FreeBeerGatesOpen";
        clip.tracks = {{"LeftDoor", "Transform.localEulerAngles.y", Curve::Linear(0, 0, 1.5f, -100)}};
        player.AddClip(clip);
        player.clip = "FreeBeerGatesOpen";
        return player;
    }
    // A body part of a runner, as a collider entering a trigger.
    engine::core::Component& PartOf(bool isBot, const std::string& part = "leftLowerLeg") {
        SceneObject& root = runtime.CreateObject(isBot ? "Bot" : "Player");
        auto& runner = root.AddComponent<character::Player>();
        runner.isBot = isBot;
        runner.isPlayer = !isBot;
        // The part sits two levels below the Player component (runner, Ragdoll, part), so the
        // trigger has to look up the hierarchy from the collider it is given to find the runner.
        SceneObject& body = runtime.CreateObject(part, &runtime.CreateObject("Ragdoll", &root.GetTransform()).GetTransform());
        return body.AddComponent<engine::physics::BoxCollider>();
    }

    // Declared before the runtime and so destroyed after it: what the runners log during teardown
    // is still captured.
    engine::core::LogCapture log; // bare runners say what they lack
    engine::core::Runtime runtime;
};

TEST_F(GatesTest, TheFirstRunnerThroughOpensThemAndNoOneElse) {
    ClipPlayer& gates = Gates();
    auto& trigger = runtime.CreateObject("GatesTrigger").AddComponent<FreeBeerGatesOpenTrigger>();
    trigger.freeBeerGatesOpenAnimation = &gates;

    SceneObject& crate = runtime.CreateObject("Crate");
    // The crate has a collider but no Player above it. It must not use the trigger up, or the bot
    // that follows could no longer open the gates.
    trigger.OnTriggerEnter(crate.AddComponent<engine::physics::BoxCollider>());
    EXPECT_FALSE(trigger.triggered) << "a crate is no runner";
    EXPECT_FALSE(gates.IsPlaying());

    trigger.OnTriggerEnter(PartOf(true)); // any part of a bot will do
    EXPECT_TRUE(trigger.triggered);
    EXPECT_TRUE(gates.IsPlaying("FreeBeerGatesOpen"));

    // The clip from the bot's pass would still be playing, so it is stopped first. Only then does
    // a playing clip mean that the second runner started it again.
    gates.Stop();
    trigger.OnTriggerEnter(PartOf(false, "chest"));
    EXPECT_FALSE(gates.IsPlaying()) << "the player arriving later does not open them again";
    EXPECT_TRUE(trigger.triggered);
}

TEST_F(GatesTest, WithoutTheirClipPlayerTheTriggerIsStillUsedUp) {
    auto& trigger = runtime.CreateObject("GatesTrigger").AddComponent<FreeBeerGatesOpenTrigger>();
    // No clip player was assigned, so this call also shows that the trigger copes with an empty
    // reference.
    trigger.OnTriggerEnter(PartOf(false));
    EXPECT_TRUE(trigger.triggered);
}

TEST_F(GatesTest, TheGatesAreHandedToTheRaceBeforeTheFirstFrame) {
    ClipPlayer& gates = Gates();
    auto& race = runtime.CreateObject("GameManager").AddComponent<race::GameManager>();
    auto& handOver = gates.GetSceneObject().AddComponent<FreeBeerGatesOpenAnimation>();
    handOver.animation = &gates;
    // Adding the component hands nothing over yet. The reference is filled in during the first
    // frame, after the test has had time to set the animation field.
    EXPECT_FALSE(race.freeBeerGatesOpenAnimation);
    runtime.Frame(1.0 / 60);
    EXPECT_EQ(race.freeBeerGatesOpenAnimation.Get(), &gates);

    // A location scene shown without a race (a tool, a test street) just keeps its gates.
    runtime.Destroy(&race.GetSceneObject());
    // A frame passes after the race is destroyed, so the next gates start with no race to be
    // handed to.
    runtime.Frame(1.0 / 60);
    ClipPlayer& alone = Gates();
    alone.GetSceneObject().AddComponent<FreeBeerGatesOpenAnimation>().animation = &alone;
    runtime.Frame(1.0 / 60);
    EXPECT_EQ(race::GameManager::Instance(), nullptr);
}

class BumpTest : public ::testing::Test {
protected:
    // An eighth of a second has an exact binary form, so eight frames add up to exactly 1 and the
    // timer can be compared without a tolerance.
    static constexpr double DT = 0.125;
    BumbScript& Bumper(Curve curve) {
        auto& bump = runtime.CreateObject("Bottle").AddComponent<BumbScript>();
        bump.bumbScaleCurve = std::move(curve);
        return bump;
    }
    float Scale(const BumbScript& bump) const { return bump.GetTransform().LocalScale().x; }
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) runtime.Frame(DT);
    }
    engine::core::Runtime runtime;
};

TEST_F(BumpTest, RestsAtTheCurvesEndAndABumpReplaysItFromTheStart) {
    // The curve falls by 1 per second, so the expected scale during a pulse is 2 minus the timer.
    BumbScript& bump = Bumper(Curve::Linear(0, 2, 1, 1)); // 2 at the start, 1 at the end
    bump.GetTransform().SetLocalScale(Vec3(5));
    Run(1);
    EXPECT_EQ(bump.GetTransform().LocalScale(), Vec3(1)) << "written at rest too";
    EXPECT_EQ(bump.bumbTimer, 1);

    bump.Bump();
    Run(2);
    // Two frames put the timer at 0.25, and 2 - 0.25 = 1.75.
    EXPECT_FLOAT_EQ(Scale(bump), 1.75f);
    EXPECT_EQ(bump.targetBumbScale, Vec3(bump.evaluateBumbScaleCurve));
    bump.Bump(); // a second bottle lights up during the pulse
    Run(1);
    // One frame after the restart: 2 - 0.125 = 1.875. Had the pulse gone on from 0.25 the scale
    // would be 1.625.
    EXPECT_FLOAT_EQ(Scale(bump), 1.875f) << "the curve starts again";
    // With the frame before, these make 1.125 s, so the timer has to stop at 1 and not run past
    // the end.
    Run(8);
    EXPECT_EQ(bump.bumbTimer, 1);
    EXPECT_FLOAT_EQ(Scale(bump), 1);

    // The speed multiplies the time step: 0.125 * 4 = 0.5 per frame, so the scale is 1.5 after one
    // frame and 1 after two.
    bump.bumbSpeed = 4; // over a quarter of a second
    bump.Bump();
    Run(1);
    EXPECT_FLOAT_EQ(Scale(bump), 1.5f);
    Run(1);
    EXPECT_FLOAT_EQ(Scale(bump), 1);
}

TEST_F(BumpTest, ThePulseRunsOnGameTime) {
    BumbScript& bump = Bumper(Curve::Linear(0, 2, 1, 1));
    bump.Bump();
    engine::core::Time::SetTimeScale(0.5f);
    Run(2);
    // The time scale is shared by the whole process, so it is put back before the check. Two
    // frames at half speed give 2 * 0.125 * 0.5 = 0.125.
    engine::core::Time::SetTimeScale(1);
    EXPECT_FLOAT_EQ(bump.bumbTimer, 0.125f);
}

TEST_F(BumpTest, TheDefaultPulseRestsAtFullSizeAndAnEmptyCurveLeavesTheScaleAlone) {
    auto& plain = runtime.CreateObject("Plain").AddComponent<BumbScript>();
    Run(1);
    EXPECT_FLOAT_EQ(Scale(plain), 1);
    plain.Bump();
    // Four frames are half a second, the middle of a pulse at the default speed.
    Run(4);
    EXPECT_GT(Scale(plain), 1) << "mid-pulse it swells";

    engine::core::LogCapture log;
    BumbScript& empty = Bumper(Curve());
    empty.GetTransform().SetLocalScale(Vec3(0.8f));
    empty.Bump();
    Run(3);
    EXPECT_EQ(empty.GetTransform().LocalScale(), Vec3(0.8f));
    // One warning for a bump and three frames: the empty curve is reported once, not on each
    // frame, and the message names the object so that it can be found.
    ASSERT_EQ(log.Messages(engine::core::LogLevel::Warning).size(), 1u);
    EXPECT_NE(log.Messages(engine::core::LogLevel::Warning)[0].find("Bottle"), std::string::npos);
}

} // namespace
} // namespace lurch::game::hazards::testing
