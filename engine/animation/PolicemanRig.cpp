/*
 * Builds the policeman's two looping clips and the controller that switches between them. Idle is
 * written out as curves over the cycle phase p, while Running fills in a gait style and leaves the
 * curves to HumanoidGait. Controller builds both clips afresh on each call and ties them to the
 * bool and float parameters.
 */
#include "engine/animation/PolicemanRig.h"

#include "engine/animation/HumanoidGait.h"
#include "engine/animation/HumanoidLegs.h"
#include "engine/animation/HumanoidSkeleton.h"
#include "engine/animation/Waves.h"
#include "engine/core/Log.h"

namespace lurch::engine::animation {

namespace {
using H = HumanoidSkeleton;
using W = Waves;
} // namespace

std::shared_ptr<const AnimationClip> PolicemanRig::Idle() {
    ClipBuilder b("PoliceIdle", 1.6f, true, 64);
    HumanoidLegs::Hips hips;
    hips.x = [](float p) { return -0.02f + 0.006f * W::Sin(p, 1); };
    hips.y = [](float p) { return -0.015f - 0.004f * W::Sin(p, 4); };
    b.Offset(H::HIPS, Axis::X, hips.x);
    b.Offset(H::HIPS, Axis::Y, hips.y);
    // The legs get the same hip curves that were just written to the hips, so both describe one
    // movement. Changing the curves in only one place would let the feet slide.
    HumanoidLegs::Plant(b, hips);
    // Impatient: the right toe taps four times a cycle.
    b.Rotate(H::RIGHT_FOOT, Axis::X, [](float p) { return -14 * W::HalfSin(p, 4); });
    b.Rotate(H::CHEST, Axis::X, [](float) { return -3.0f; });
    b.Rotate(H::HEAD, Axis::Y, [](float p) { return 20 * W::Sin(p, 1, 0.1f); });
    b.Rotate(H::HEAD, Axis::X, [](float p) { return -2 + 2 * W::Sin(p, 4); });
    // Hands on the belt.
    b.Rotate(H::LEFT_UPPER_ARM, Axis::Z, [](float) { return -32.0f; });
    b.Rotate(H::RIGHT_UPPER_ARM, Axis::Z, [](float) { return 32.0f; });
    b.Rotate(H::LEFT_UPPER_ARM, Axis::X, [](float) { return 12.0f; });
    b.Rotate(H::RIGHT_UPPER_ARM, Axis::X, [](float) { return 12.0f; });
    b.Rotate(H::LEFT_LOWER_ARM, Axis::X, [](float) { return -80.0f; });
    b.Rotate(H::RIGHT_LOWER_ARM, Axis::X, [](float) { return -80.0f; });
    b.Rotate(H::LEFT_LOWER_ARM, Axis::Y, [](float) { return 40.0f; });
    b.Rotate(H::RIGHT_LOWER_ARM, Axis::Y, [](float) { return -40.0f; });
    return b.Build();
}

std::shared_ptr<const AnimationClip> PolicemanRig::Running() {
    ClipBuilder b("PoliceRun", 1.2f, true, 64);
    HumanoidGait::Style s;
    s.speed = RUN_SPEED;
    s.surge = 0.1f;
    // The swing is derived from the speed, so a new RUN_SPEED changes the stride with it; the
    // factor 0.8 keeps it a fifth below what ThighSwingFor gives.
    s.thighSwing = 0.8f * HumanoidGait::ThighSwingFor(s.speed, 0.3f);
    s.thighBias = -14;
    s.kneeStance = 20;
    s.kneeSwing = 100;
    s.lean = 12;
    s.roll = 2;
    s.twist = 8;
    s.bounce = 0.045f;
    s.sway = 0.015f;
    s.headBob = 2;
    s.armSwing = 45; // pumping, the opposite of the drunk's flail
    s.armOut = 10;
    s.elbow = -85;
    s.elbowSwing = 10;
    HumanoidGait::Add(b, s);
    return b.Build();
}

std::shared_ptr<const AnimatorController> PolicemanRig::Controller() {
    auto c = std::make_shared<AnimatorController>("policeman");
    c->AddParameter({SPEED, ParameterType::Float, 1});
    c->AddParameter({RUN, ParameterType::Bool});
    AnimatorLayer& base = c->AddLayer("Base", 1);
    // The transition names its target before the Run state exists, so states are referred to by
    // name here and their order is free.
    base.AddState("Idle", Idle()).AddTransition("Run").When(RUN, ConditionMode::If).Duration(0.2f);
    base.AddState("Run", Running()).Speed(1, SPEED).AddTransition("Idle").When(RUN, ConditionMode::IfNot).Duration(0.3f);
    // Finish reports a problem as a non-empty text. It is logged and the caller gets null, so
    // callers must check the result.
    if (std::string error = c->Finish(); !error.empty()) {
        core::Log::Error(error);
        return nullptr;
    }
    return c;
}

} // namespace lurch::engine::animation
