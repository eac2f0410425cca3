// The animator: layer blending, parameters and transitions, state hooks, Play, root motion,
// clip-driven parameters and clip events, on small rigs built for each test.
#include <cmath>
#include <functional>
#include <limits>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/animation/AnimationSystem.h"
#include "engine/animation/Animator.h"
#include "engine/core/Transform.h"
#include "tests/engine/animation/AnimationTestSupport.h"

namespace lurch::engine::animation::testing {
namespace {

using core::Quat;
using core::Vec3;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// 1 when two rotations are the same (either sign of the quaternion).
float Same(const Quat& a, const Quat& b) { return std::fabs(glm::dot(glm::normalize(a), glm::normalize(b))); }

// Builds a clip that turns the arm about X at an even rate, so the angle read from a pose tells
// the clip time it was sampled at: with length 1 and 90 degrees, time 0.5 gives 45. The clip stays
// non-const so that a caller could still add to it before it goes into a state.
std::shared_ptr<AnimationClip> RampClip(const std::string& name, float length, bool loop, float degrees) {
    auto clip = std::make_shared<AnimationClip>();
    clip->name = name;
    clip->length = length;
    clip->loop = loop;
    BoneTrack t;
    t.bone = "arm";
    // Index 0 is the X angle, in degrees. The other two angles get no keys here, so tests compare
    // with rotations of the form {x, 0, 0}.
    t.rotation[0] = Curve::Linear(0, 0, length, degrees);
    clip->tracks.push_back(t);
    return clip;
}

class AnimatorTest : public AnimationFixture {};

// One animator goes through all the weights in turn, so each case also shows that the pose of the
// case before leaves nothing behind. The last three cases lie outside 0 to 1: -1 counts as 0, 2 as
// 1, and a NaN weight as 0 instead of spreading into the pose.
TEST_F(AnimatorTest, LayerWeightBlendsItsPoseOverTheLayerBelowAlongTheShorterArc) {
    auto c = std::make_shared<AnimatorController>("blend");
    const Vec3 a{0, 0, 0}, b{40, 90, 0};
    c->AddLayer("Base", 1).AddState("A", HoldClip("A", a));
    c->AddLayer("Top", 0).AddState("B", HoldClip("B", b));
    Animator& animator = MakeAnimated(Finished(c), TwoBones());
    struct Case {
        float weight, used;
    } cases[] = {{0, 0}, {0.25f, 0.25f}, {0.5f, 0.5f}, {1, 1}, {-1, 0}, {2, 1}, {std::numeric_limits<float>::quiet_NaN(), 0}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.weight);
        // The weight goes to layer 1, the upper one. The base layer has index 0 and does not take
        // a weight.
        animator.SetLayerWeight(1, k.weight);
        animator.Evaluate(1 / 60.0f);
        EXPECT_FLOAT_EQ(animator.GetLayerWeight(1), k.used);
        // The expected value uses the weight after clamping. glm::slerp flips one quaternion when
        // their dot product is negative, which is what makes this the shorter arc.
        const Quat expected = glm::slerp(ArmRotation(a), ArmRotation(b), k.used);
        // Bones are indexed in the order of the skeleton, so 0 is the root and 1 is the arm.
        EXPECT_NEAR(Same(animator.GetPose()[1].rotation, expected), 1, 1e-5);
        // The pose is on the bone object too.
        EXPECT_NEAR(Same(animator.GetBoneTransform("arm")->LocalRotation(), expected), 1, 1e-5);
    }
}

// Layers blend from the bottom up, each over the result so far. Mid at weight 1 replaces the 80
// degrees about X of the base, so the expected pose is made of mid and top alone; any trace of the
// base would show as a wrong rotation.
TEST_F(AnimatorTest, AFullWeightLayerHidesEverythingBelowIt) {
    auto c = std::make_shared<AnimatorController>("stack");
    const Vec3 mid{0, 0, 60}, top{-30, 0, 0};
    c->AddLayer("Base", 1).AddState("A", HoldClip("A", {80, 0, 0}));
    c->AddLayer("Mid", 1).AddState("B", HoldClip("B", mid));
    c->AddLayer("Top", 0.5f).AddState("C", HoldClip("C", top));
    Animator& animator = MakeAnimated(Finished(c), TwoBones());
    animator.Evaluate(0.1f);
    EXPECT_NEAR(Same(animator.GetPose()[1].rotation, glm::slerp(ArmRotation(mid), ArmRotation(top), 0.5f)), 1, 1e-5);
    EXPECT_FLOAT_EQ(animator.GetLayerWeight(0), 1); // the base always plays in full
    // A weight set on layer 0 has no effect: with nothing below it to blend over, it keeps reading
    // 1.
    animator.SetLayerWeight(0, 0);
    EXPECT_FLOAT_EQ(animator.GetLayerWeight(0), 1);
}

// Setting a parameter only stores it; conditions are looked at during Evaluate. That is why the
// state is still A right after SetBool and becomes B one evaluation later, both for a hard cut and
// for a fade.
TEST_F(AnimatorTest, ABoolSwitchesTheStateOnTheNextEvaluationWithOrWithoutACrossFade) {
    for (float fade : {0.0f, 0.25f}) {
        SCOPED_TRACE(fade);
        auto c = std::make_shared<AnimatorController>("switch");
        c->AddParameter({"Go", ParameterType::Bool});
        AnimatorLayer& base = c->AddLayer("Base", 1);
        // The two transitions test the same bool in opposite ways. Go stays true for the rest of
        // the pass, so once in B the IfNot condition cannot send the animator back.
        base.AddState("A", HoldClip("A", {0, 0, 0})).AddTransition("B").When("Go", ConditionMode::If).Duration(fade);
        base.AddState("B", HoldClip("B", {0, 0, 90})).AddTransition("A").When("Go", ConditionMode::IfNot).Duration(fade);
        // Both passes build their model in the same runtime, so the fade becomes part of the name
        // to tell the two objects apart.
        Animator& animator = MakeAnimated(Finished(c), TwoBones(), "Model" + std::to_string(fade));
        animator.Evaluate(0.1f);
        animator.SetBool("Go", true);
        EXPECT_TRUE(animator.GetCurrentStateInfo(0).IsName("A"));
        animator.Evaluate(0.02f);
        // During a cross-fade the current state is already the destination. Code that waits for B
        // to be fully shown has to ask IsInTransition as well.
        EXPECT_TRUE(animator.GetCurrentStateInfo(0).IsName("B"));
        // A duration of 0 completes within the evaluation that starts it, so no transition is ever
        // visible from outside.
        EXPECT_EQ(animator.IsInTransition(0), fade > 0);
        const Quat atB = ArmRotation({0, 0, 90});
        if (fade > 0) {
            EXPECT_LT(Same(animator.GetPose()[1].rotation, atB), 0.999f); // still on its way
        }
        // Slightly more than the whole fade, 0.26 s for a fade of 0.25, so rounding cannot leave
        // the blend just short of its end.
        animator.Evaluate(fade + 0.01f);
        EXPECT_FALSE(animator.IsInTransition(0));
        EXPECT_NEAR(Same(animator.GetPose()[1].rotation, atB), 1, 1e-5);
    }
}

// Follows one recorder through two visits to state A, the first ended by a transition and the
// second by Play. The exact lists matter: they catch a doubled exit as well as an update sent in
// the wrong frame.
TEST_F(AnimatorTest, StateHooksGetTheAnimatorTheStateAndTheLayerAndExitFiresOnce) {
    auto c = std::make_shared<AnimatorController>("hooks");
    c->AddParameter({"Go", ParameterType::Bool});
    // This state fills layer 0 so that A sits on layer 1. The number at the end of each recorded
    // hook would not prove much if the layer under test were the base.
    c->AddLayer("Base", 1).AddState("Rest", HoldClip("Rest", {0, 0, 0}));
    AnimatorLayer& upper = c->AddLayer("Upper", 1);
    upper.AddState("A", HoldClip("A", {0, 0, 0})).AddTransition("B").When("Go", ConditionMode::If);
    upper.AddState("B", HoldClip("B", {0, 0, 30}));
    Animator& animator = MakeAnimated(Finished(c), TwoBones());
    auto recorder = std::make_shared<HookRecorder>();
    // No layer is named here, yet A exists only on the upper one, so the lookup has to go beyond
    // the base layer.
    ASSERT_TRUE(animator.AddStateBehaviour(recorder, "A"));

    animator.Evaluate(0.1f);
    animator.Evaluate(0.1f);
    animator.Evaluate(0.1f);
    // The evaluation that enters a state sends Enter alone, and Update starts with the one after
    // it. Three evaluations therefore give one Enter and two Updates.
    EXPECT_THAT(recorder->calls, ElementsAre("Enter A 1", "Update A 1", "Update A 1"));
    animator.SetBool("Go", true);
    // The first of these takes the transition and sends Exit in place of an Update. The other
    // three run in B, which has no recorder, and must add nothing.
    for (int i = 0; i < 4; ++i) animator.Evaluate(0.1f);
    EXPECT_THAT(recorder->calls, ElementsAre("Enter A 1", "Update A 1", "Update A 1", "Exit A 1"));

    // Play into the state and out of it again: one enter, one exit, both on layer 1.
    recorder->calls.clear();
    animator.Play("A", 1);
    animator.Evaluate(0.1f);
    // Go is still true from the first half. Clearing it keeps A's own transition from being taken
    // by the evaluations that follow.
    animator.SetBool("Go", false);
    animator.Play("B", 1);
    animator.Evaluate(0.1f);
    animator.Evaluate(0.1f);
    // A gets a single evaluation between the two Play calls, and that one is its Enter, so no
    // Update appears in the list.
    EXPECT_THAT(recorder->calls, ElementsAre("Enter A 1", "Exit A 1"));
    // The lookup goes by type and returns the very object that was attached, not a copy of it.
    EXPECT_EQ(animator.GetBehaviour<HookRecorder>(), recorder.get());
}

// Covers both ways to miss: a state name found nowhere, and a state that exists but is asked for
// on a layer the controller does not have. Neither recorder may be kept, so the lookup by type at
// the end gives null.
TEST_F(AnimatorTest, ABehaviourForAMissingStateIsRefusedWithAWarning) {
    auto c = std::make_shared<AnimatorController>("hooks");
    c->AddLayer("Base", 1).AddState("A", HoldClip("A", {0, 0, 0}));
    Animator& animator = MakeAnimated(Finished(c), TwoBones());
    EXPECT_FALSE(animator.AddStateBehaviour(std::make_shared<HookRecorder>(), "Nowhere"));
    EXPECT_FALSE(animator.AddStateBehaviour(std::make_shared<HookRecorder>(), "A", 3));
    EXPECT_TRUE(log.Contains("no state Nowhere to attach a behaviour to", core::LogLevel::Warning));
    EXPECT_EQ(animator.GetBehaviour<HookRecorder>(), nullptr);
}

// A trigger stays up until a transition that reads it is taken, and that transition lowers it. The
// test checks that it fires once, does not fire again after coming back to A, and survives the
// time spent in a state that ignores it.
TEST_F(AnimatorTest, ATriggerIsUsedUpByTheTransitionItFires) {
    auto c = std::make_shared<AnimatorController>("trigger");
    c->AddParameter({"Jump", ParameterType::Trigger});
    AnimatorLayer& base = c->AddLayer("Base", 1);
    base.AddState("A", HoldClip("A", {0, 0, 0})).AddTransition("B").When("Jump", ConditionMode::If);
    // B lasts half a second and does not loop. Its way out has no condition, only an exit time of
    // 1, which means one full pass of the clip.
    base.AddState("B", HoldClip("B", {0, 0, 45}, 0, 0.5f, false)).AddTransition("A").ExitTime(1);
    Animator& animator = MakeAnimated(Finished(c), TwoBones());
    animator.Evaluate(0.1f);

    animator.SetTrigger("Jump");
    // GetBool also reads triggers, which lets the test see whether one is still waiting without
    // using it up.
    EXPECT_TRUE(animator.GetBool("Jump"));
    animator.Evaluate(0.1f);
    EXPECT_TRUE(animator.GetCurrentStateInfo(0).IsName("B"));
    EXPECT_FALSE(animator.GetBool("Jump"));
    animator.Evaluate(0.6f); // B plays out
    EXPECT_TRUE(animator.GetCurrentStateInfo(0).IsName("A"));
    for (int i = 0; i < 3; ++i) animator.Evaluate(0.1f);
    EXPECT_TRUE(animator.GetCurrentStateInfo(0).IsName("A")); // nothing left to fire it again

    // Set while no transition reads it, it waits until one does.
    animator.SetTrigger("Jump");
    animator.Evaluate(0.1f);
    EXPECT_TRUE(animator.GetCurrentStateInfo(0).IsName("B"));
    // Set again while in B, whose only transition looks at the exit time. The trigger must still
    // be up after the next evaluation.
    animator.SetTrigger("Jump");
    animator.Evaluate(0.1f);
    EXPECT_TRUE(animator.GetBool("Jump"));
    // With the 0.1 s just before, this makes up the 0.5 s of B, so its exit time is reached.
    animator.Evaluate(0.4f); // back to A
    // Now in A with the trigger still waiting: this evaluation takes the transition to B and
    // lowers it.
    animator.Evaluate(0.01f);
    EXPECT_TRUE(animator.GetCurrentStateInfo(0).IsName("B"));
    EXPECT_FALSE(animator.GetBool("Jump"));
    animator.ResetTrigger("Jump");
}

// The distances expected are 2, 4.5, 2 and 2 units. For the second case that is clip speed 2,
// state speed 1, pace 1.5 and 90 frames of 1/60 s: 2 * 1 * 1.5 * 1.5 = 4.5. Frame lengths differ
// between cases, so motion counted per frame and not per second would fail.
TEST_F(AnimatorTest, RootMotionMovesTheModelByClipSpeedTimesStateSpeedTimesParameterTimesTime) {
    struct Case {
        float stateSpeed, pace;
        int frames;
        float dt;
    } cases[] = {{1, 1, 60, 1 / 60.0f}, {1, 1.5f, 90, 1 / 60.0f}, {0.5f, 2, 30, 1 / 30.0f}, {2, 0.25f, 240, 1 / 120.0f}};
    const float CLIP_SPEED = 2;
    int n = 0;
    for (const Case& k : cases) {
        SCOPED_TRACE(::testing::Message() << "speed " << k.stateSpeed << " pace " << k.pace);
        auto c = std::make_shared<AnimatorController>("walker");
        c->AddParameter({"pace", ParameterType::Float, 1});
        // The state's speed is the product of the constant and the parameter, so both have to
        // reach the root motion and not only the clip's clock.
        c->AddLayer("Base", 1).AddState("Walk", HoldClip("Walk", {0, 0, 0}, CLIP_SPEED)).Speed(k.stateSpeed, "pace");
        Animator& animator = MakeAnimated(Finished(c), TwoBones(), "Walker" + std::to_string(n++));
        // Facing +X: forward motion goes there.
        animator.GetTransform().SetEulerAngles({0, 90, 0});
        animator.SetFloat("pace", k.pace);
        for (int i = 0; i < k.frames; ++i) animator.Evaluate(k.dt);
        const float distance = CLIP_SPEED * k.stateSpeed * k.pace * k.frames * k.dt;
        const Vec3 at = animator.GetTransform().Position();
        EXPECT_NEAR(at.x, distance, 1e-3f);
        // The model faces +X, so movement left on Z would mean the motion was applied in world
        // axes without the model's rotation.
        EXPECT_NEAR(at.z, 0, 1e-4f);
        // Velocity is given in world space and includes the clip's own speed; for the third case
        // it is 2 * 0.5 * 2 = 2 along X.
        EXPECT_NEAR(animator.Velocity().x, CLIP_SPEED * k.stateSpeed * k.pace, 1e-3f);
        // The speed in the state info is a playback rate without the clip's forward speed: the
        // last case gives 2 * 0.25 = 0.5.
        EXPECT_NEAR(animator.GetCurrentStateInfo(0).speed, k.stateSpeed * k.pace, 1e-6f);
    }
}

// Three animators share one finished controller, which works because state, time and parameters
// belong to each animator. They differ only in who moves the model: the animator itself, nobody
// although the motion is computed, and an animator that is switched off.
TEST_F(AnimatorTest, RootMotionRunsInTheAnimateStageAndCanBeLeftToSomeoneElse) {
    auto c = std::make_shared<AnimatorController>("walker");
    c->AddLayer("Base", 1).AddState("Walk", HoldClip("Walk", {0, 0, 0}, 1.5f));
    auto controller = Finished(c);
    Animator& applied = MakeAnimated(controller, TwoBones(), "Applied");
    Animator& reported = MakeAnimated(controller, TwoBones(), "Reported");
    // With this off the animator still works out the motion and offers it through DeltaPosition,
    // but leaves the transform alone. Another component, such as a character mover, can then apply
    // it.
    reported.applyRootMotion = false;
    Animator& disabled = MakeAnimated(controller, TwoBones(), "Disabled");
    disabled.SetEnabled(false);
    // What follows the pose sees this frame's: the model has already moved when it is told.
    std::vector<float> seen;
    AnimationSystem::For(runtime).evaluated.AddListener([&] { seen.push_back(applied.GetTransform().Position().z); });
    Frames(60);
    // One call per frame, however many animators there are. ASSERT is needed because front and
    // back are read next.
    ASSERT_EQ(seen.size(), 60u);
    // After the first frame the model has gone 1.5 / 60 = 0.025 units. A listener called before
    // the move would have seen 0 here.
    EXPECT_NEAR(seen.front(), 1.5f / 60, 1e-5f);
    EXPECT_FLOAT_EQ(seen.back(), applied.GetTransform().Position().z);
    EXPECT_NEAR(applied.GetTransform().Position().z, 1.5f, 1e-3f);
    EXPECT_NEAR(reported.GetTransform().Position().z, 0, 1e-6f);
    // The delta covers the last frame alone, 0.025 units, and does not add up over the second that
    // has passed.
    EXPECT_NEAR(reported.DeltaPosition().z, 1.5f / 60, 1e-4f);
    EXPECT_NEAR(disabled.GetTransform().Position().z, 0, 1e-6f);
}

// Moving at speed v while turning at w radians per second follows a circle of radius v / w. A
// quarter turn from facing +Z ends one radius along Z and one along X, so both coordinates are
// compared with the same number.
TEST_F(AnimatorTest, ATurningClipCarriesTheModelRoundAnArc) {
    // HoldClip returns a const clip, so the test copies it to be able to set the yaw rate.
    auto clip = std::make_shared<AnimationClip>(*HoldClip("Turn", {0, 0, 0}, 1));
    clip->rootYawRate = Curve::Constant(90); // a quarter turn right per second
    auto c = std::make_shared<AnimatorController>("turner");
    c->AddLayer("Base", 1).AddState("Turn", clip);
    Animator& animator = MakeAnimated(Finished(c), TwoBones());
    // Sixty steps of 1.5 degrees each. The path is a chain of short pieces and not a true arc,
    // hence the wider tolerance on the position.
    for (int i = 0; i < 60; ++i) animator.Evaluate(1 / 60.0f);
    // One unit per second over 90 degrees in radians, about 1.571, gives a radius of about 0.637.
    const float radius = 1 / (90 * core::DEG2RAD);
    const Vec3 at = animator.GetTransform().Position();
    EXPECT_NEAR(at.x, radius, 2e-3f);
    EXPECT_NEAR(at.z, radius, 2e-3f);
    EXPECT_NEAR(animator.GetTransform().EulerAngles().y, 90, 1e-2f);
}

// Play takes effect on the state info at once, but the first evaluation after it shows the
// requested time without advancing. A caller that plays a state at 0.5 gets to see exactly that
// pose for one frame.
TEST_F(AnimatorTest, PlayShowsTheStateAtTheGivenTimeBeforeItsClockMovesOn) {
    auto c = std::make_shared<AnimatorController>("play");
    AnimatorLayer& base = c->AddLayer("Base", 1);
    base.AddState("Rest", HoldClip("Rest", {0, 0, 0}));
    base.AddState("Ramp", RampClip("Ramp", 1, false, 90));
    Animator& animator = MakeAnimated(Finished(c), TwoBones());
    animator.Evaluate(0.1f);
    animator.Play("Ramp", 0, 0.5f);
    EXPECT_TRUE(animator.GetCurrentStateInfo(0).IsName("Ramp"));
    EXPECT_DOUBLE_EQ(animator.GetCurrentStateInfo(0).normalizedTime, 0.5);
    // The ramp reaches 90 degrees at time 1, so 0.5 gives 45. Had the clock moved first, the arm
    // would be at 54 already.
    animator.Evaluate(0.1f);
    EXPECT_NEAR(Same(animator.GetPose()[1].rotation, ArmRotation({45, 0, 0})), 1, 1e-6);
    animator.Evaluate(0.1f);
    EXPECT_NEAR(Same(animator.GetPose()[1].rotation, ArmRotation({54, 0, 0})), 1, 1e-6);
    EXPECT_NEAR(animator.GetCurrentStateInfo(0).normalizedTime, 0.6, 1e-6);

    animator.Play("Missing");
    // The second call is there to show that the same missing name is warned about only once. Ramp
    // keeps playing after both.
    animator.Play("Missing");
    EXPECT_EQ(log.Messages(core::LogLevel::Warning).size(), 1u);
    EXPECT_TRUE(log.Contains("has no state Missing", core::LogLevel::Warning));
    EXPECT_TRUE(animator.GetCurrentStateInfo(0).IsName("Ramp"));
}

// The follower takes its normalised time from layer 0. At 0.5 its two second clip is at 1 s, which
// puts the arm at 20 degrees. By its own clock, at speed 3, it would be at 0.75 and show 30.
TEST_F(AnimatorTest, ASyncedLayerFollowsItsLeadersNormalisedTime) {
    auto c = std::make_shared<AnimatorController>("sync");
    c->AddParameter({"fast", ParameterType::Float, 3});
    c->AddLayer("Base", 1).AddState("Lead", RampClip("Lead", 1, true, 90));
    AnimatorLayer& follower = c->AddLayer("Follow", 1);
    follower.AddState("Long", RampClip("Long", 2, true, 40)).Speed(1, "fast"); // its own speed is not used
    // An index, not a name, and it has to be lower than that of the layer itself; Finish refuses
    // it otherwise.
    follower.syncedLayer = 0;
    Animator& animator = MakeAnimated(Finished(c), TwoBones());
    animator.Evaluate(0.25f);
    animator.Evaluate(0.25f);
    EXPECT_NEAR(animator.GetCurrentStateInfo(0).normalizedTime, 0.5, 1e-6);
    EXPECT_NEAR(animator.GetCurrentStateInfo(1).normalizedTime, 0.5, 1e-6);
    EXPECT_NEAR(Same(animator.GetPose()[1].rotation, ArmRotation({20, 0, 0})), 1, 1e-6);
}

// A parameter driven by a clip curve belongs to the clips: a value set from code is overwritten by
// the next evaluation. The base clip has no such curve and counts as 0, so a curve of 1 on the top
// layer comes out as the layer's weight.
TEST_F(AnimatorTest, ClipCurvesDriveFloatParametersBlendedByLayerWeight) {
    auto lifting = std::make_shared<AnimationClip>(*HoldClip("Lift", {0, 0, 0}));
    lifting->parameterCurves.push_back({"lift", Curve::Constant(1)});
    auto c = std::make_shared<AnimatorController>("driven");
    c->AddParameter({"lift", ParameterType::Float});
    c->AddLayer("Base", 1).AddState("A", HoldClip("A", {0, 0, 0}));
    c->AddLayer("Top", 0).AddState("Lift", lifting);
    auto controller = Finished(c);
    // The controller gathers the driven parameters from the clips of its states; nothing in this
    // test registers lift as driven.
    ASSERT_EQ(controller->DrivenParameters().size(), 1u);
    Animator& animator = MakeAnimated(controller, TwoBones());
    struct Case {
        float weight, value;
    } cases[] = {{0, 0}, {0.5f, 0.5f}, {1, 1}};
    for (const Case& k : cases) {
        animator.SetLayerWeight(1, k.weight);
        // The 7 must vanish even at weight 0, where the clip with the curve contributes nothing
        // and the result is 0.
        animator.SetFloat("lift", 7); // the clips decide
        animator.Evaluate(0.1f);
        EXPECT_FLOAT_EQ(animator.GetFloat("lift"), k.value);
    }
}

// The clip is one second long and runs for 2.4. Ping at 0.25, 1.25 and 2.25 gives three calls; Say
// at 0.5 and 1.5 gives two, since 2.5 is not reached.
TEST_F(AnimatorTest, ClipEventsReachTheModelsComponentsOncePerPass) {
    auto clip = std::make_shared<AnimationClip>(*HoldClip("Loop", {0, 0, 0}));
    clip->events.push_back({0.25f, "Ping", {}});
    clip->events.push_back({0.5f, "Say", {core::Value("hello")}});
    clip->events.push_back({0.75f, "Nobody", {}});
    auto c = std::make_shared<AnimatorController>("events");
    c->AddLayer("Base", 1).AddState("Loop", clip);
    Animator& animator = MakeAnimated(Finished(c), TwoBones());
    auto& probe = animator.GetSceneObject().AddComponent<EventProbe>();
    for (int i = 0; i < 24; ++i) animator.Evaluate(0.1f); // 2.4 s of clip time
    EXPECT_EQ(probe.Count("Ping"), 3);
    EXPECT_EQ(probe.Count("Say hello"), 2);
    // The event at 0.75 is passed twice, but a name without a receiver is warned about once.
    EXPECT_EQ(log.Messages(core::LogLevel::Warning).size(), 1u);
    EXPECT_TRUE(log.Contains("no component takes the event Nobody", core::LogLevel::Warning));
}

// Every refused call leaves the stored value as it was, and repeating it does not fill the log.
// The wrong kind is refused on reading as well as on writing.
TEST_F(AnimatorTest, ParametersRefuseUnknownNamesWrongKindsAndNonFiniteFloatsWithOneWarningEach) {
    auto c = std::make_shared<AnimatorController>("params");
    c->AddParameter({"pace", ParameterType::Float, 1});
    c->AddParameter({"Go", ParameterType::Bool});
    // The two numbers are the float and the int default. An int parameter starts from the second
    // one, so count reads 4.
    c->AddParameter({"count", ParameterType::Int, 0, 4});
    c->AddLayer("Base", 1).AddState("A", HoldClip("A", {0, 0, 0}));
    Animator& animator = MakeAnimated(Finished(c), TwoBones());
    struct Case {
        std::function<void()> act;
        const char* message;
    } cases[] = {
        {[&] { animator.SetFloat("nope", 1); }, "has no parameter nope"},
        {[&] { animator.SetInt("Go", 3); }, "parameter Go is a bool, not a int"},
        {[&] { animator.SetTrigger("pace"); }, "parameter pace is a float, not a trigger"},
        {[&] { animator.SetFloat("pace", std::numeric_limits<float>::infinity()); }, "float pace cannot take inf; it keeps 1"},
        {[&] { (void)animator.GetFloat("count"); }, "parameter count is a int, not a float"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.message);
        // Cleared for each case so that the single warning counted below can only come from this
        // one.
        log.Clear();
        k.act();
        k.act();
        EXPECT_EQ(log.Messages(core::LogLevel::Warning).size(), 1u);
        EXPECT_TRUE(log.Contains(k.message, core::LogLevel::Warning));
    }
    // Neither the refused infinity nor the calls of the wrong kind changed anything: all three
    // parameters still hold their defaults.
    EXPECT_FLOAT_EQ(animator.GetFloat("pace"), 1);
    EXPECT_FALSE(animator.GetBool("Go"));
    EXPECT_EQ(animator.GetInt("count"), 4);
}

// Both skeletons use the names root and arm, so the same bone objects serve again and only their
// rest positions change: the arm goes from height 1 to 2. The clip's rotation must carry over to
// the new avatar.
TEST_F(AnimatorTest, SwappingTheAvatarRebindsTheBonesToItsRestPose) {
    auto c = std::make_shared<AnimatorController>("swap");
    c->AddLayer("Base", 1).AddState("A", HoldClip("A", {0, 0, 30}));
    Animator& animator = MakeAnimated(Finished(c), TwoBones());
    animator.Evaluate(0.1f);
    EXPECT_NEAR(animator.GetBoneTransform("arm")->LocalPosition().y, 1, 1e-6f);
    auto tall = std::make_shared<Skeleton>("tall");
    tall->AddBone("root", "", {0, 0.5f, 0});
    tall->AddBone("arm", "root", {0, 2, 0});
    animator.SetAvatar(tall);
    // The swap is checked after an evaluation, since that is what writes the pose to the bone
    // objects.
    animator.Evaluate(0.1f);
    EXPECT_EQ(animator.Avatar(), tall.get());
    EXPECT_NEAR(animator.GetBoneTransform("arm")->LocalPosition().y, 2, 1e-6f);
    EXPECT_NEAR(Same(animator.GetBoneTransform("arm")->LocalRotation(), ArmRotation({0, 0, 30})), 1, 1e-6);
    // Model space: the arm sits on the root.
    EXPECT_NEAR(animator.GetModelSpacePose()[1].position.y, 2.5f, 1e-6f);
}

// The animator looks bone objects up by name and must not hold on to one that was destroyed. After
// the arm is gone the lookup gives null, and a later object of that name is picked up wherever it
// hangs below the model.
TEST_F(AnimatorTest, ABoneObjectThatGoesAwayIsLookedForAgain) {
    auto c = std::make_shared<AnimatorController>("rebind");
    c->AddLayer("Base", 1).AddState("A", HoldClip("A", {0, 0, 30}));
    Animator& animator = MakeAnimated(Finished(c), TwoBones());
    Frames(1);
    core::Transform* arm = animator.GetBoneTransform("arm");
    ASSERT_NE(arm, nullptr);
    runtime.Destroy(&arm->GetSceneObject());
    // The old arm pointer must not be used from here on; the test asks the animator for it again.
    Frames(2);
    EXPECT_EQ(animator.GetBoneTransform("arm"), nullptr);
    // A new arm (under another parent, deeper down) is found.
    core::SceneObject& holder = runtime.CreateObject("Holder", animator.GetBoneTransform("root"));
    runtime.CreateObject("arm", &holder.GetTransform());
    // Asks for a fresh search after the hierarchy changed; the frame that follows writes the pose
    // to the new arm.
    animator.Rebind();
    Frames(1);
    ASSERT_NE(animator.GetBoneTransform("arm"), nullptr);
    EXPECT_NEAR(Same(animator.GetBoneTransform("arm")->LocalRotation(), ArmRotation({0, 0, 30})), 1, 1e-6);
}

// Finish is the gate between building and playing a controller. It returns a text that names the
// controller and the place of the mistake. Each case breaks one thing, and the check looks for
// part of the text, so other wording around it may change.
TEST_F(AnimatorTest, FinishNamesWhatIsWrongWithAController) {
    struct Case {
        const char* name;
        std::function<void(AnimatorController&)> build;
        const char* message;
    } cases[] = {
        {"no layers", [](AnimatorController&) {}, "has no layers"},
        {"unknown destination",
         [](AnimatorController& c) { c.AddLayer("Base", 1).AddState("A", nullptr).AddTransition("Z"); },
         "state A: transition to Z: no such state in layer Base"},
        {"unknown parameter",
         [](AnimatorController& c) {
             // The transition leads back to A, which exists, so the parameter is all that is left
             // to complain about.
             c.AddLayer("Base", 1).AddState("A", nullptr).AddTransition("A").When("ghost", ConditionMode::If);
         },
         "no parameter ghost"},
        {"greater on a bool",
         [](AnimatorController& c) {
             c.AddParameter({"flag", ParameterType::Bool});
             AnimatorLayer& l = c.AddLayer("Base", 1);
             l.AddState("A", nullptr);
             // Transitions from any state are checked like those of a single state. A bool has no
             // order, so Greater does not fit it.
             l.AddAnyStateTransition("A").When("flag", ConditionMode::Greater, 1);
         },
         "the condition does not fit the bool parameter flag"},
        {"speed parameter not a float",
         [](AnimatorController& c) {
             c.AddParameter({"n", ParameterType::Int});
             c.AddLayer("Base", 1).AddState("A", nullptr).Speed(1, "n");
         },
         "speed parameter n is not a float parameter"},
        {"duplicate state",
         [](AnimatorController& c) {
             AnimatorLayer& l = c.AddLayer("Base", 1);
             l.AddState("A", nullptr);
             l.AddState("A", nullptr);
         },
         "state A is declared twice"},
        {"sync upwards",
         [](AnimatorController& c) {
             c.AddLayer("Base", 1).AddState("A", nullptr);
             AnimatorLayer& top = c.AddLayer("Top", 1);
             top.AddState("B", nullptr);
             // Layer 2 does not exist yet at this point. The index can only be judged once all
             // layers are in, which is why Finish does it.
             top.syncedLayer = 2;
             c.AddLayer("Base2", 1).AddState("C", nullptr);
         },
         "layer 1 (Top): can only follow a layer below it"},
        {"clip drives a missing parameter",
         [](AnimatorController& c) {
             auto clip = std::make_shared<AnimationClip>();
             clip->name = "Drive";
             // The case declares no parameters at all, so the curve has no float parameter to
             // write to.
             clip->parameterCurves.push_back({"lift", Curve::Constant(1)});
             c.AddLayer("Base", 1).AddState("A", clip);
         },
         "clip Drive drives lift, which is not a float parameter"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        AnimatorController c("bad");
        k.build(c);
        const std::string error = c.Finish();
        EXPECT_THAT(error, HasSubstr(k.message));
        EXPECT_THAT(error, HasSubstr("Animator controller bad"));
        // A controller that failed stays unfinished, and an animator will then refuse to play it.
        EXPECT_FALSE(c.Finished());
    }
}

// The controller is handed over without the Finished helper. The animator logs an error and holds
// no controller, and evaluating it is still allowed but does nothing.
TEST_F(AnimatorTest, AnUnfinishedControllerIsNotPlayed) {
    auto c = std::make_shared<AnimatorController>("raw");
    // Forward speed 1 makes the last check count: had this clip played for one second, the model
    // would stand one unit away.
    c->AddLayer("Base", 1).AddState("A", HoldClip("A", {0, 0, 0}, 1));
    Animator& animator = MakeAnimated(c, TwoBones());
    EXPECT_EQ(animator.Controller(), nullptr);
    EXPECT_TRUE(log.Contains("controller raw was never finished", core::LogLevel::Error));
    animator.Evaluate(1);
    EXPECT_EQ(animator.GetTransform().Position(), Vec3(0));
}

} // namespace
} // namespace lurch::engine::animation::testing
