#pragma once
// The chicken: a small round body with a neck, head, tail, two wings and two legs. Controller
// "chicken": the int "state" picks Idle (0), Walk (1) or Fly (2). Its clips carry no root
// motion: the chicken's path follower moves it.
#include <memory>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimatorController.h"
#include "engine/animation/Skeleton.h"

namespace lurch::engine::animation {

class ChickenRig {
public:
    static constexpr const char* STATE = "state";

    static std::shared_ptr<const Skeleton> BuildSkeleton();
    // Looking about in jerks, pecking at the ground.
    static std::shared_ptr<const AnimationClip> Idle();
    // Quick steps, head thrusting forward and back.
    static std::shared_ptr<const AnimationClip> Walk();
    // Frantic flapping, legs dangling.
    static std::shared_ptr<const AnimationClip> Fly();
    static std::shared_ptr<const AnimatorController> Controller();
};

} // namespace lurch::engine::animation
