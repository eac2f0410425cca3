/*
 * Builds the straight run and its two turns from one recipe, Make, in which side is 0, -1 or 1 and
 * scales or flips the turning parts. The gait comes first, then extra curves for arms, hands and
 * head go onto the same builder.
 */
#include "engine/animation/HumanoidRunClips.h"

#include "engine/animation/HumanoidGait.h"
#include "engine/animation/HumanoidSkeleton.h"
#include "engine/animation/Waves.h"

namespace lurch::engine::animation {

namespace {
using H = HumanoidSkeleton;
using W = Waves;
} // namespace

std::shared_ptr<const AnimationClip> HumanoidRunClips::Make(const char* name, float side) {
    ClipBuilder b(name, LENGTH, true, 64);
    HumanoidGait::Style s;
    // Turns run a little slower, at 2.79 m/s. The exact comparison with 0 holds because the
    // callers pass only the literals 0, -1 and 1.
    s.speed = side == 0 ? SPEED : 0.93f * SPEED;
    s.surge = 0.18f;
    // A clip holds two strides, hence four steps, so LENGTH / 4 is the time of one step: 0.325 s.
    s.thighSwing = 0.75f * HumanoidGait::ThighSwingFor(s.speed, LENGTH / 4);
    s.thighBias = -12;
    s.kneeStance = 22;
    s.kneeSwing = 95;
    s.lean = 22;
    s.roll = 6;
    s.twist = 10;
    s.bounce = 0.05f;
    s.sway = 0.035f;
    s.headBob = 6;
    s.headLoll = 8;
    s.armSwing = 35;
    s.armOut = 30;
    s.elbow = -25;
    s.elbowSwing = 40;
    s.yawWobble = 14;
    s.yawRate = side * TURN_RATE;
    s.lateralBias = side * 0.25f;
    s.turnLean = side * 16;
    HumanoidGait::Add(b, s);
    if (side == 0) HumanoidGait::AddFootsteps(b, s.strides); // the turns play in step with it
    // The flail: each arm wheels in a loose circle, out of step with the legs and each other.
    b.Rotate(H::LEFT_UPPER_ARM, Axis::X, [](float p) { return -35 * W::Sin(p, 3, 0.1f); });
    b.Rotate(H::RIGHT_UPPER_ARM, Axis::X, [](float p) { return -35 * W::Sin(p, 3, 0.45f); });
    // The shifted cosine stays between 0 and 1, so this term only lifts the arm outwards, by 0 to
    // 25 degrees.
    b.Rotate(H::LEFT_UPPER_ARM, Axis::Z, [](float p) { return -25 * (0.5f + 0.5f * W::Cos(p, 3, 0.1f)); });
    b.Rotate(H::RIGHT_UPPER_ARM, Axis::Z, [](float p) { return 25 * (0.5f + 0.5f * W::Cos(p, 3, 0.45f)); });
    b.Rotate(H::LEFT_HAND, Axis::Z, [](float p) { return 20 * W::Sin(p, 6); });
    b.Rotate(H::RIGHT_HAND, Axis::Z, [](float p) { return -20 * W::Sin(p, 6, 0.3f); });
    // Head thrown back against the lean, wobbling.
    b.Rotate(H::HEAD, Axis::X, [](float p) { return -12 + 5 * W::Sin(p, 4); });
    if (side != 0) {
        const char* outer = side < 0 ? H::RIGHT_UPPER_ARM : H::LEFT_UPPER_ARM;
        // Minus side gives the outward sign for either arm: a left turn lifts the right arm by +20
        // to +50 degrees, a right turn the left arm by -20 to -50.
        b.Rotate(outer, Axis::Z, [=](float p) { return -side * (35 + 15 * W::Sin(p, 4)); });
    }
    return b.Build();
}

std::shared_ptr<const AnimationClip> HumanoidRunClips::Run() { return Make("Run", 0); }

// A side of 0 counts as a right turn.
std::shared_ptr<const AnimationClip> HumanoidRunClips::Turn(int side) {
    return side < 0 ? Make("RunTurnLeft", -1) : Make("RunTurnRight", 1);
}

} // namespace lurch::engine::animation
