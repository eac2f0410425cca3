/*
 * Solves each leg as a triangle of thigh, shin and hip-to-foot distance, then turns the solution
 * into joint curves. Plant registers the curves, and each one calls Reach afresh for its phase, so
 * the angles of a leg agree as long as the hip waves give the same result for the same p.
 */
#include "engine/animation/HumanoidLegs.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/HumanoidSkeleton.h"

namespace lurch::engine::animation {

namespace {

using H = HumanoidSkeleton;

struct LegAngles {
    float thighX, thighZ, knee, footX, footZ;
};

// Works from the hip joint: the foot's rest spot moves opposite to the hips. With the hips 3 cm
// down, d is 0.71, the knee bends about 32.7 degrees, the thigh swings 15.9 forward and the foot
// tips back 16.8 to stay level.
LegAngles Reach(const HumanoidLegs::Hips& hips, float p) {
    const float L1 = H::THIGH, L2 = H::SHIN;
    const float dx = -(hips.x ? hips.x(p) : 0.0f);
    const float dy = -(L1 + L2) - (hips.y ? hips.y(p) : 0.0f);
    const float dz = -(hips.z ? hips.z(p) : 0.0f);
    const float roll = hips.roll ? hips.roll(p) : 0.0f;
    const float pitch = hips.pitch ? hips.pitch(p) : 0.0f;
    // Stopping just short of full length keeps the triangle solvable and leaves about 1.9 degrees
    // of knee bend at rest.
    const float d = std::clamp(std::sqrt(dx * dx + dy * dy + dz * dz), std::fabs(L1 - L2) + 1e-3f, L1 + L2 - 1e-4f);
    const float reachX = std::atan2(-dz, -dy);  // the thigh angle pointing straight at the foot
    const float reachZ = std::asin(std::clamp(dx / d, -1.0f, 1.0f));
    const float bend = std::acos(std::clamp((L1 * L1 + L2 * L2 - d * d) / (2 * L1 * L2), -1.0f, 1.0f));
    const float lift = std::acos(std::clamp((L1 * L1 + d * d - L2 * L2) / (2 * L1 * d), -1.0f, 1.0f));
    LegAngles a;
    a.knee = (core::RAD2DEG) * (3.14159265f - bend);
    // The thigh inherits the hips' rotation, so pitch and roll are taken off here.
    a.thighX = (reachX - lift) * core::RAD2DEG - pitch;
    a.thighZ = reachZ * core::RAD2DEG - roll;
    a.footX = -(a.thighX + a.knee + pitch);
    a.footZ = -(a.thighZ + roll);
    return a;
}

} // namespace

void HumanoidLegs::Plant(ClipBuilder& b, const Hips& hips) {
    for (bool left : {true, false}) {
        b.Rotate(left ? H::LEFT_UPPER_LEG : H::RIGHT_UPPER_LEG, Axis::X, [=](float p) { return Reach(hips, p).thighX; });
        b.Rotate(left ? H::LEFT_UPPER_LEG : H::RIGHT_UPPER_LEG, Axis::Z, [=](float p) { return Reach(hips, p).thighZ; });
        b.Rotate(left ? H::LEFT_LOWER_LEG : H::RIGHT_LOWER_LEG, Axis::X, [=](float p) { return Reach(hips, p).knee; });
        b.Rotate(left ? H::LEFT_FOOT : H::RIGHT_FOOT, Axis::X, [=](float p) { return Reach(hips, p).footX; });
        b.Rotate(left ? H::LEFT_FOOT : H::RIGHT_FOOT, Axis::Z, [=](float p) { return Reach(hips, p).footZ; });
    }
}

} // namespace lurch::engine::animation
