/*
 * Builds the backward staggers by running the gait with direction -1 and laying Windmill's arm
 * circles over it. The gait's own arm settings are zeroed so that they don't compete with the
 * windmill. Each clip borrows the length of its forward counterpart, then adds its own head and
 * torso curves last.
 */
#include "engine/animation/HumanoidStaggerClips.h"

#include "engine/animation/HumanoidGait.h"
#include "engine/animation/HumanoidRunClips.h"
#include "engine/animation/HumanoidSkeleton.h"
#include "engine/animation/HumanoidWalkClips.h"
#include "engine/animation/Waves.h"

namespace lurch::engine::animation {

namespace {

using H = HumanoidSkeleton;
using W = Waves;

// Both arms wheeling in big circles, half a turn apart, `circles` times per clip.
void Windmill(ClipBuilder& b, float circles, float phase) {
    // The lambdas copy side and turn, since both are locals that end with each pass of the loop. A
    // whole number of circles is needed for the arms to meet themselves at the loop seam.
    for (bool left : {true, false}) {
        const float side = left ? -1.0f : 1.0f;
        const float turn = phase + (left ? 0.0f : 0.5f);
        b.Rotate(left ? H::LEFT_UPPER_ARM : H::RIGHT_UPPER_ARM, Axis::X,
                 [=](float p) { return -55 - 85 * W::Sin(p, circles, turn); });
        // Outwards is negative Z on the left and positive on the right, which side supplies. The
        // angle stays between 5 and 65 degrees, so the arm doesn't swing through the body.
        b.Rotate(left ? H::LEFT_UPPER_ARM : H::RIGHT_UPPER_ARM, Axis::Z,
                 [=](float p) { return side * (35 + 30 * W::Cos(p, circles, turn)); });
        // The elbow runs from -12 to -30 degrees and so keeps to its hinge's bending side.
        b.Rotate(left ? H::LEFT_LOWER_ARM : H::RIGHT_LOWER_ARM, Axis::X,
                 [=](float p) { return -12 - 18 * (0.5f + 0.5f * W::Sin(p, circles, turn + 0.1f)); });
        b.Rotate(left ? H::LEFT_HAND : H::RIGHT_HAND, Axis::X, [=](float p) { return 25 * W::Sin(p, circles, turn + 0.2f); });
    }
}

} // namespace

std::shared_ptr<const AnimationClip> HumanoidStaggerClips::WalkBack() {
    // As long as a walk cycle, so it keeps its speed when it follows the Walk layer's step.
    ClipBuilder b("WalkBack", HumanoidWalkClips::LENGTH, true, 64);
    HumanoidGait::Style s;
    s.direction = -1;
    s.speed = WALK_BACK_SPEED;
    s.surge = 0.45f;
    s.lean = -14;
    s.roll = 8;
    s.sway = 0.05f;
    s.headLoll = 12;
    s.headBob = 6;
    s.kneeStance = 14;
    s.kneeSwing = 40;
    s.armSwing = 0;
    s.armOut = 0;
    s.elbow = 0;
    s.elbowSwing = 0;
    s.yawWobble = 18;
    HumanoidGait::Add(b, s);
    Windmill(b, 3, 0);
    b.Rotate(H::HEAD, Axis::X, [](float p) { return 10 + 8 * W::Sin(p, 2); }); // chin tucked, looking at what hit him
    return b.Build();
}

std::shared_ptr<const AnimationClip> HumanoidStaggerClips::RunBack(int side) {
    // A side of 0 reels to the right.
    const float sign = side < 0 ? -1.0f : 1.0f;
    ClipBuilder b(side < 0 ? "RunBackLeft" : "RunBackRight", HumanoidRunClips::LENGTH, true, 64);
    HumanoidGait::Style s;
    s.direction = -1;
    s.speed = RUN_BACK_SPEED;
    s.surge = 0.4f;
    // Together with the 1.5 m/s backwards this makes about 1.66 m/s, some 25 degrees off straight
    // back.
    s.lateralBias = sign * RUN_BACK_SIDE_SPEED;
    s.yawWobble = 25;
    s.lean = -18;
    s.roll = 10;
    s.turnLean = sign * 10;
    s.kneeStance = 16;
    s.kneeSwing = 60;
    s.bounce = 0.04f;
    s.headLoll = 14;
    s.armSwing = 0;
    s.armOut = 0;
    s.elbow = 0;
    s.elbowSwing = 0;
    HumanoidGait::Add(b, s);
    Windmill(b, 4, 0.25f);
    // Twisted round by the blow, head thrown back.
    b.Rotate(H::CHEST, Axis::Y, [=](float p) { return -sign * (20 + 6 * W::Sin(p, 2)); });
    // This constant turn adds to the chest's 14 to 26 degrees, so the shoulders end up twisted 22
    // to 34 degrees from the hips by these two curves.
    b.Rotate(H::SPINE, Axis::Y, [=](float) { return -sign * 8; });
    b.Rotate(H::HEAD, Axis::X, [](float p) { return -18 + 6 * W::Sin(p, 4); });
    return b.Build();
}

} // namespace lurch::engine::animation
