#pragma once
// The policeman: the humanoid skeleton, standing with his hands on his belt tapping a foot, or
// running hard after a runner, upright with his arms pumping. Controller "policeman": bool
// "Run" switches Idle and Run; the run's speed is multiplied by the float "speed" (default 1).
// His forward motion comes from the run's root motion, about 3.2 m/s at speed 1.
#include <memory>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimatorController.h"

namespace lurch::engine::animation {

class PolicemanRig {
public:
    static constexpr const char* RUN = "Run";
    static constexpr const char* SPEED = "speed";
    static constexpr float RUN_SPEED = 3.2f;

    static std::shared_ptr<const AnimationClip> Idle();
    static std::shared_ptr<const AnimationClip> Running();
    static std::shared_ptr<const AnimatorController> Controller();
};

} // namespace lurch::engine::animation
