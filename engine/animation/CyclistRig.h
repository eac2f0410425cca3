#pragma once
// The cyclist: a rider on a bike (HumanoidSkeleton::BuildRider), pedalling. One pass turns the
// crank once and the wheels twice; the feet stay on the pedals (two-bone reach from the hips).
// Controller "cyclist": the one state Pedal, its speed multiplied by the float "speed"
// (default 1, which suits about 3.5 m/s). No root motion: the cyclist moves himself.
#include <memory>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimatorController.h"

namespace lurch::engine::animation {

class CyclistRig {
public:
    static constexpr const char* SPEED = "speed";
    static constexpr float LENGTH = 1.2f;

    static std::shared_ptr<const AnimationClip> Pedal();
    static std::shared_ptr<const AnimatorController> Controller();
    // Where a pedal is, in the bike's frame, at a crank angle (degrees; the left pedal is at
    // the top at 0, the right one half a turn behind).
    static core::Vec3 PedalPosition(float crankDegrees, bool left);
};

} // namespace lurch::engine::animation
