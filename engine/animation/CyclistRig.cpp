/*
 * Builds the looping pedalling clip and the one-state controller that plays it. Pedal() describes
 * each bone as a function of the phase p, 0 to 1 over the clip: PedalPosition places the pedal for
 * that phase and OnPedal bends the leg to meet it. The crank bone turns separately, so its
 * direction and zero angle must agree with PedalPosition or the feet leave the pedals.
 */
#include "engine/animation/CyclistRig.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/ClipBuilder.h"
#include "engine/animation/HumanoidSkeleton.h"
#include "engine/animation/Waves.h"
#include "engine/core/Log.h"

namespace lurch::engine::animation {

namespace {

using H = HumanoidSkeleton;
using W = Waves;

struct LegAngles {
    float thigh, knee, foot;
};

// Thigh and knee that put the ankle on the pedal, knee forward.
LegAngles OnPedal(float p, bool left) {
    const core::Vec3 pedal = CyclistRig::PedalPosition(360 * p, left);
    const float hipY = H::SEAT_HEIGHT - 0.05f, hipZ = -H::SEAT_BACK;
    const float dy = pedal.y + 0.05f - hipY, dz = pedal.z - hipZ;
    const float L1 = H::THIGH, L2 = H::SHIN;
    // The ankle is aimed 5 cm above the pedal. The clamp keeps thigh, shin and d a solvable
    // triangle, so a target out of reach leaves the knee nearly straight.
    const float d = std::clamp(std::sqrt(dy * dy + dz * dz), std::fabs(L1 - L2) + 1e-3f, L1 + L2 - 0.01f);
    const float reach = std::atan2(-dz, -dy);
    const float bend = std::acos(std::clamp((L1 * L1 + L2 * L2 - d * d) / (2 * L1 * L2), -1.0f, 1.0f));
    const float lift = std::acos(std::clamp((L1 * L1 + d * d - L2 * L2) / (2 * L1 * d), -1.0f, 1.0f));
    LegAngles a;
    // Zero points straight down and negative is forward, so subtracting lift puts the knee ahead
    // of the hip-ankle line. If both bones and d were equal, bend and lift would be 60 degrees and
    // the knee angle 120.
    a.thigh = (reach - lift) * core::RAD2DEG;
    a.knee = 180 - bend * core::RAD2DEG;
    a.foot = -(a.thigh + a.knee) + 10 * std::sin(W::TAU * p + (left ? 0.0f : 3.14159265f)); // ankling
    return a;
}

} // namespace

core::Vec3 CyclistRig::PedalPosition(float crankDegrees, bool left) {
    const float a = (crankDegrees + (left ? 0.0f : 180.0f)) * core::DEG2RAD;
    return {left ? -H::HIP_WIDTH : H::HIP_WIDTH, H::CRANK_HEIGHT + H::CRANK_RADIUS * std::cos(a), H::CRANK_RADIUS * std::sin(a)};
}

std::shared_ptr<const AnimationClip> CyclistRig::Pedal() {
    ClipBuilder b("Pedal", LENGTH, true, 64);
    b.Spin("crank", Axis::X, 1);
    // Whole turns let the loop close without a jump. At speed 1 a wheel turns in 0.6 s, which is
    // 2.1 m of road at 3.5 m/s.
    b.Spin("frontWheel", Axis::X, 2);
    b.Spin("rearWheel", Axis::X, 2);
    for (bool left : {true, false}) {
        b.Rotate(left ? H::LEFT_UPPER_LEG : H::RIGHT_UPPER_LEG, Axis::X, [=](float p) { return OnPedal(p, left).thigh; });
        b.Rotate(left ? H::LEFT_LOWER_LEG : H::RIGHT_LOWER_LEG, Axis::X, [=](float p) { return OnPedal(p, left).knee; });
        b.Rotate(left ? H::LEFT_FOOT : H::RIGHT_FOOT, Axis::X, [=](float p) { return OnPedal(p, left).foot; });
        // Reaching forward to the bars.
        b.Rotate(left ? H::LEFT_UPPER_ARM : H::RIGHT_UPPER_ARM, Axis::X, [](float) { return -48.0f; });
        b.Rotate(left ? H::LEFT_UPPER_ARM : H::RIGHT_UPPER_ARM, Axis::Z, [=](float) { return left ? -10.0f : 10.0f; });
        b.Rotate(left ? H::LEFT_LOWER_ARM : H::RIGHT_LOWER_ARM, Axis::X, [](float) { return -20.0f; });
    }
    // Hunched over, rocking a little with each push.
    b.Rotate(H::SPINE, Axis::X, [](float) { return 28.0f; });
    b.Rotate(H::CHEST, Axis::X, [](float) { return 14.0f; });
    // Spine and chest add up to 42 degrees of bend; this leaves the head 12 degrees down.
    b.Rotate(H::HEAD, Axis::X, [](float) { return -30.0f; });
    b.Rotate(H::HIPS, Axis::Z, [](float p) { return 3 * W::Sin(p, 1); });
    b.Rotate(H::CHEST, Axis::Z, [](float p) { return -3 * W::Sin(p, 1); });
    b.Rotate(H::CHEST, Axis::Y, [](float p) { return 4 * W::Sin(p, 1, 0.25f); });
    return b.Build();
}

std::shared_ptr<const AnimatorController> CyclistRig::Controller() {
    auto c = std::make_shared<AnimatorController>("cyclist");
    c->AddParameter({SPEED, ParameterType::Float, 1});
    c->AddLayer("Base", 1).AddState("Pedal", Pedal()).Speed(1, SPEED);
    if (std::string error = c->Finish(); !error.empty()) {
        core::Log::Error(error);
        return nullptr;
    }
    return c;
}

} // namespace lurch::engine::animation
