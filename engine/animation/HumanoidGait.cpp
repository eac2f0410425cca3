/*
 * Turns a Style into the curves of a walking or running clip. Add defines a few shared functions
 * of the phase (stride angle, hip roll and sway, thigh, knee) and builds the bone curves from
 * them, so that hips, feet and arms answer the same leg motion. Terms in stride(p) repeat once per
 * stride, those in twice that angle once per step, and those in W::Sin(p, 1) once per clip.
 * Footstep events are added separately by AddFootsteps, which needs the same stride count to match
 * the feet.
 */
#include "engine/animation/HumanoidGait.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/HumanoidSkeleton.h"
#include "engine/animation/Waves.h"

namespace lurch::engine::animation {

namespace {

using H = HumanoidSkeleton;
using W = Waves;

// max(0, x) with the corner rounded off, so bent knees ease in and out.
float SoftPositive(float x) { return 0.5f * (x + std::sqrt(x * x + 0.01f)) - 0.05f; }

} // namespace

float HumanoidGait::ThighSwingFor(float speed, float stepSeconds) {
    const float step = std::fabs(speed) * stepSeconds;
    const float legLength = H::THIGH + H::SHIN;
    // Two straight legs and the step form an isosceles triangle, and the swing is half its top
    // angle. At 1.2 m/s and 0.5 s a step is 0.6 m; a 0.9 m leg would then swing about 19.5 degrees
    // each way. The 0.9 cap limits the swing to about 64 degrees.
    return std::asin(std::clamp(step / (2 * legLength), 0.0f, 0.9f)) * core::RAD2DEG;
}

void HumanoidGait::AddFootsteps(ClipBuilder& b, int strides) {
    const int steps = 2 * std::max(strides, 1);
    // Two strides give events at 0, 0.25, 0.5 and 0.75. There is none at 1, which in a loop is the
    // same strike as 0.
    for (int i = 0; i < steps; ++i) b.Event(float(i) / float(steps), FOOTSTEP_EVENT);
}

void HumanoidGait::Add(ClipBuilder& b, const Style& style) {
    Style s = style;
    // Strides must be at least 1, since it divides here. A 2 s clip of two strides has 0.5 s
    // steps.
    const float stepSeconds = b.Length() / float(2 * s.strides);
    if (s.thighSwing < 0) s.thighSwing = ThighSwingFor(s.speed, stepSeconds);
    const float n = float(s.strides), dir = s.direction;
    const float legLength = H::THIGH + H::SHIN;

    auto stride = [n](float p) { return W::TAU * n * p; };
    auto hipsRoll = [=](float p) { return s.roll * std::sin(stride(p)) + s.tilt * W::Sin(p, 1, s.tiltPhase); };
    auto hipsSide = [=](float p) { return -s.sway * std::sin(stride(p)); };
    // Here side is 1 for the left leg and -1 for the right, the reverse of side in the loop below.
    // With a bias of -3 and a swing of 20, the left thigh starts at -23 (forward) and the right at
    // 17.
    auto thigh = [=](float p, float side) { return s.thighBias - side * dir * s.thighSwing * std::cos(stride(p)); };
    // The left knee bends in the second half of the stride, while that foot is in the air,
    // whichever way he steps. Stance 8 and swing 45 give a peak near 51 degrees.
    auto knee = [=](float p, float side) { return s.kneeStance + s.kneeSwing * SoftPositive(-side * std::sin(stride(p))); };
    // Legs lean against the hips' sideways shift and roll so the feet stay under him.
    auto thighSide = [=](float p) { return -0.7f * hipsRoll(p) - 0.7f * std::asin(hipsSide(p) / legLength) * core::RAD2DEG; };

    // How far down a leg reaches with the hips tilted forward by the lean.
    auto reach = [=](float p, float leg) {
        const float a = (thigh(p, leg) + 0.3f * s.lean) * core::DEG2RAD, k = knee(p, leg) * core::DEG2RAD;
        return H::THIGH * std::cos(a) + H::SHIN * std::cos(a + k);
    };
    b.Offset(H::HIPS, Axis::Y, [=](float p) {
        // Zero for a straight, upright leg and lower as the legs bend or spread. The bounce term
        // vanishes at the strikes and peaks midway between them.
        return std::max(reach(p, 1), reach(p, -1)) - legLength + s.bounce * (0.5f - 0.5f * std::cos(2 * stride(p)));
    });
    b.Offset(H::HIPS, Axis::X, hipsSide);
    b.Rotate(H::HIPS, Axis::Z, hipsRoll);
    b.Rotate(H::HIPS, Axis::Y, [=](float p) { return dir * s.twist * std::cos(stride(p)); });
    b.Rotate(H::HIPS, Axis::X, [=](float) { return s.lean * 0.3f; });

    b.Rotate(H::SPINE, Axis::X, [=](float) { return s.lean * 0.35f; });
    b.Rotate(H::SPINE, Axis::Z, [=](float p) { return -0.5f * s.roll * std::sin(stride(p)) - 0.5f * s.turnLean; });
    b.Rotate(H::SPINE, Axis::Y, [=](float p) { return -dir * s.twist * 0.4f * std::cos(stride(p)); });
    b.Rotate(H::CHEST, Axis::X, [=](float p) { return s.lean * 0.35f + 1.5f * std::cos(2 * stride(p)); });
    b.Rotate(H::CHEST, Axis::Z, [=](float p) {
        return -0.3f * s.roll * std::sin(stride(p)) + 0.5f * s.tilt * W::Sin(p, 1, s.tiltPhase - 0.05f) - 0.5f * s.turnLean;
    });
    // Spine and chest together undo 1.2 times the hip twist, so the shoulders turn slightly
    // against the hips: 6 degrees at the hips leaves -1.2 at the chest.
    b.Rotate(H::CHEST, Axis::Y, [=](float p) { return -dir * s.twist * 0.8f * std::cos(stride(p)); });

    b.Rotate(H::NECK, Axis::X, [=](float) { return -s.lean * 0.3f; });
    // Hips, spine and chest share out the whole lean; neck and head take back 0.6 of it to keep
    // his gaze up.
    b.Rotate(H::HEAD, Axis::X, [=](float p) { return -s.lean * 0.3f + s.headBob * std::cos(2 * stride(p)); });
    b.Rotate(H::HEAD, Axis::Z, [=](float p) { return -0.5f * s.roll * std::sin(stride(p)) + s.headLoll * W::Sin(p, 1, 0.2f); });
    b.Rotate(H::HEAD, Axis::Y, [=](float) { return 0.8f * s.turnLean; });

    for (float side : {-1.0f, 1.0f}) {
        const bool left = side < 0;
        const char* upperLeg = left ? H::LEFT_UPPER_LEG : H::RIGHT_UPPER_LEG;
        const char* lowerLeg = left ? H::LEFT_LOWER_LEG : H::RIGHT_LOWER_LEG;
        const char* foot = left ? H::LEFT_FOOT : H::RIGHT_FOOT;
        // The left leg leads at 0: side -1 puts its thigh forward there.
        const float leg = left ? 1.0f : -1.0f;
        b.Rotate(upperLeg, Axis::X, [=](float p) { return thigh(p, leg); });
        b.Rotate(upperLeg, Axis::Z, thighSide);
        b.Rotate(lowerLeg, Axis::X, [=](float p) { return knee(p, leg); });
        b.Rotate(foot, Axis::X, [=](float p) { return -0.6f * (thigh(p, leg) + knee(p, leg)); });
        // Cancels the sideways angles of hips and thigh so the sole stays level across.
        b.Rotate(foot, Axis::Z, [=](float p) { return -thighSide(p) - hipsRoll(p); });

        const char* upperArm = left ? H::LEFT_UPPER_ARM : H::RIGHT_UPPER_ARM;
        const char* lowerArm = left ? H::LEFT_LOWER_ARM : H::RIGHT_LOWER_ARM;
        // Each arm swings against its own leg.
        b.Rotate(upperArm, Axis::X, [=](float p) { return leg * dir * s.armSwing * std::cos(stride(p)) + 0.2f * s.lean; });
        b.Rotate(upperArm, Axis::Z, [=](float p) { return side * s.armOut - 0.5f * s.roll * std::sin(stride(p)); });
        // The elbow is most bent when its arm is forward: by default -30 degrees there and -15 at
        // the back.
        b.Rotate(lowerArm, Axis::X, [=](float p) { return s.elbow - s.elbowSwing * (0.5f - 0.5f * leg * dir * std::cos(stride(p))); });
    }

    // The surge averages out over a step, so the mean speed stays s.speed. It peaks about a tenth
    // of a step after each strike.
    b.RootVelocity(Axis::Z, [=](float p) { return dir * s.speed * (1 + s.surge * std::cos(2 * stride(p) - 0.6f)); });
    if (s.lateralSpeed != 0 || s.lateralBias != 0)
        b.RootVelocity(Axis::X, [=](float p) { return s.lateralBias + s.lateralSpeed * W::Sin(p, 1, s.lateralPhase); });
    // The wobble cancels over the clip, leaving a net turn of yawRate times its length.
    if (s.yawRate != 0 || s.yawWobble != 0) b.RootYawRate([=](float p) { return s.yawRate + s.yawWobble * W::Sin(p, 1); });
}

} // namespace lurch::engine::animation
