/*
 * Builds the walk variants and the walking turns on a common gait style. DrunkWalk returns that
 * style by value, each clip adjusts its own copy, and HumanoidGait::Add turns it into curves.
 * Further curves for the clip's character then go onto the same builder. The variants also get
 * footsteps from the style's stride count, while the turns don't.
 */
#include "engine/animation/HumanoidWalkClips.h"

#include "engine/animation/HumanoidGait.h"
#include "engine/animation/HumanoidSkeleton.h"
#include "engine/animation/Waves.h"

namespace lurch::engine::animation {

namespace {

using H = HumanoidSkeleton;
using W = Waves;

// A change here reaches the four variants and both turns, except where a clip sets the same field
// again.
HumanoidGait::Style DrunkWalk() {
    HumanoidGait::Style s;
    s.speed = HumanoidWalkClips::SPEED;
    s.surge = 0.35f;
    s.roll = 7;
    s.sway = 0.05f;
    s.twist = 8;
    s.lean = 8;
    s.armSwing = 18;
    s.armOut = 14;
    s.elbow = -18;
    s.headLoll = 10;
    s.headBob = 4;
    s.kneeStance = 10;
    s.kneeSwing = 48;
    return s;
}

} // namespace

std::shared_ptr<const AnimationClip> HumanoidWalkClips::Lurch() {
    ClipBuilder b("WalkLurch", LENGTH, true);
    HumanoidGait::Style s = DrunkWalk();
    s.tilt = 9;
    s.lateralSpeed = 0.35f; // he goes where he tips
    s.lateralPhase = 0.25f;
    s.yawWobble = 12;
    HumanoidGait::Add(b, s);
    HumanoidGait::AddFootsteps(b, s.strides);
    // The far arm flops out as he tips.
    b.Rotate(H::LEFT_UPPER_ARM, Axis::Z, [](float p) { return -12 * W::HalfSin(p, 1, 0.5f); });
    b.Rotate(H::RIGHT_UPPER_ARM, Axis::Z, [](float p) { return 12 * W::HalfSin(p, 1); });
    return b.Build();
}

std::shared_ptr<const AnimationClip> HumanoidWalkClips::Zigzag() {
    ClipBuilder b("WalkZigzag", LENGTH, true);
    HumanoidGait::Style s = DrunkWalk();
    s.lateralSpeed = 0.6f;
    s.lateralPhase = 0;
    s.turnLean = 0;
    s.yawWobble = 20;
    HumanoidGait::Add(b, s);
    HumanoidGait::AddFootsteps(b, s.strides);
    // Leans into each drift, feet crossing under him.
    b.Rotate(H::SPINE, Axis::Z, [](float p) { return -10 * W::Sin(p, 1); });
    b.Rotate(H::CHEST, Axis::Z, [](float p) { return -6 * W::Sin(p, 1, -0.05f); });
    // A hanging leg swings to his right on positive Z, so the left thigh stays 2 to 10 degrees
    // inwards and the right one does the same mirrored. The shared sine moves both legs to the
    // same side with the drift.
    b.Rotate(H::LEFT_UPPER_LEG, Axis::Z, [](float p) { return 6 + 4 * W::Sin(p, 1); });
    b.Rotate(H::RIGHT_UPPER_LEG, Axis::Z, [](float p) { return -6 + 4 * W::Sin(p, 1); });
    b.Rotate(H::HEAD, Axis::Y, [](float p) { return 18 * W::Sin(p, 1, 0.05f); });
    return b.Build();
}

std::shared_ptr<const AnimationClip> HumanoidWalkClips::Stumble() {
    ClipBuilder b("WalkStumble", LENGTH, true, 96);
    HumanoidGait::Style s = DrunkWalk();
    s.surge = 0.2f;
    HumanoidGait::Add(b, s);
    HumanoidGait::AddFootsteps(b, s.strides);
    // The trip: a burst of speed, torso pitching over, arms thrown forward and out.
    auto trip = [](float p) { return W::Window(p, 0.55f, 0.85f); };
    // The window's mean is 0.15: the burst is paid for by a slower walk around it.
    b.RootVelocity(Axis::Z, [=](float p) { return 0.9f * SPEED * (trip(p) - 0.15f); });
    b.Rotate(H::SPINE, Axis::X, [=](float p) { return 16 * trip(p); });
    // Chest, head and right arm use windows that start 0.02 to 0.05 later than the trip, so the
    // fall travels through the body instead of hitting it at once.
    b.Rotate(H::CHEST, Axis::X, [=](float p) { return 10 * W::Window(p, 0.58f, 0.88f); });
    // Tips the head back against the 26 degrees that spine and chest pitch forward between them.
    b.Rotate(H::HEAD, Axis::X, [=](float p) { return -18 * W::Window(p, 0.6f, 0.9f); });
    b.Rotate(H::LEFT_UPPER_ARM, Axis::X, [=](float p) { return -70 * trip(p); });
    b.Rotate(H::RIGHT_UPPER_ARM, Axis::X, [=](float p) { return -55 * W::Window(p, 0.57f, 0.87f); });
    b.Rotate(H::LEFT_UPPER_ARM, Axis::Z, [=](float p) { return -40 * trip(p); });
    b.Rotate(H::RIGHT_UPPER_ARM, Axis::Z, [=](float p) { return 45 * W::Window(p, 0.57f, 0.87f); });
    // A positive angle opens the elbow, so the arms straighten as they are thrown out.
    b.Rotate(H::LEFT_LOWER_ARM, Axis::X, [=](float p) { return 10 * trip(p); });
    b.Rotate(H::RIGHT_LOWER_ARM, Axis::X, [=](float p) { return 10 * trip(p); });
    b.Offset(H::HIPS, Axis::Y, [=](float p) { return -0.04f * trip(p); });
    return b.Build();
}

std::shared_ptr<const AnimationClip> HumanoidWalkClips::Swagger() {
    ClipBuilder b("WalkSwagger", LENGTH, true);
    HumanoidGait::Style s = DrunkWalk();
    s.lean = -4; // chest out
    s.twist = 14;
    s.armSwing = 34;
    s.armOut = 20;
    s.roll = 9;
    s.headBob = 6;
    s.headLoll = 6;
    s.yawWobble = 8;
    HumanoidGait::Add(b, s);
    HumanoidGait::AddFootsteps(b, s.strides);
    b.Rotate(H::CHEST, Axis::Y, [](float p) { return 10 * W::Sin(p, 2, 0.25f); });
    // Counters the chest's 10 degrees in the same phase, so the head keeps only 2 degrees of the
    // twist and goes on facing ahead.
    b.Rotate(H::HEAD, Axis::Y, [](float p) { return -8 * W::Sin(p, 2, 0.25f); });
    return b.Build();
}

// The list position is the variant's number, so a new walk belongs at the end to keep the existing
// numbers.
std::vector<std::shared_ptr<const AnimationClip>> HumanoidWalkClips::All() { return {Lurch(), Zigzag(), Stumble(), Swagger()}; }

std::shared_ptr<const AnimationClip> HumanoidWalkClips::Turn(int side) {
    // A side of 0 turns right. At 35 degrees per second one 2.2 s clip turns him by 77 degrees.
    const float sign = side < 0 ? -1.0f : 1.0f;
    ClipBuilder b(side < 0 ? "WalkTurnLeft" : "WalkTurnRight", LENGTH, true);
    HumanoidGait::Style s = DrunkWalk();
    s.speed = 0.95f * SPEED;
    s.yawRate = sign * TURN_RATE;
    s.yawWobble = 10;
    s.lateralBias = sign * 0.15f;
    s.turnLean = sign * 12;
    HumanoidGait::Add(b, s);
    // The arm on the outside of the turn swings out wide, as if pulled.
    const char* outer = side < 0 ? H::RIGHT_UPPER_ARM : H::LEFT_UPPER_ARM;
    // The two signs combine to an outward lift on either side: 18 to 38 degrees, positive on the
    // right arm for a left turn and negative on the left arm for a right turn.
    b.Rotate(outer, Axis::Z, [=](float p) { return sign * -(28 + 10 * W::Sin(p, 2)); });
    return b.Build();
}

} // namespace lurch::engine::animation
