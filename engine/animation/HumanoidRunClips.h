#pragma once
// The drunk run and its swerves: two strides with the left foot striking at 0, at about
// 3 m/s before the "man_speed_run" multiplier. He runs like someone who forgot how: leaning
// in, knees high, arms flailing in loose circles instead of pumping.
#include <memory>

#include "engine/animation/AnimationClip.h"

namespace lurch::engine::animation {

class HumanoidRunClips {
public:
    static constexpr float SPEED = 3.0f;
    static constexpr float LENGTH = 1.3f;
    static constexpr float TURN_RATE = 50;

    static std::shared_ptr<const AnimationClip> Run();
    // Veering on the run: side -1 turns left, +1 right, about 50 degrees per second.
    static std::shared_ptr<const AnimationClip> Turn(int side);

private:
    static std::shared_ptr<const AnimationClip> Make(const char* name, float side);
};

} // namespace lurch::engine::animation
