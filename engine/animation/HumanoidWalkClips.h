#pragma once
// The drunk walk: four variants that the int "random_walk" picks (0..3), and the walking
// swerves that veer him off course. All cover two strides with the left foot striking at 0,
// at about 1.1 m/s before the "man_speed_walk" multiplier.
#include <memory>
#include <vector>

#include "engine/animation/AnimationClip.h"

namespace lurch::engine::animation {

class HumanoidWalkClips {
public:
    static constexpr float SPEED = 1.1f;
    static constexpr float LENGTH = 2.2f;

    // Rolling from foot to foot, the whole body tipping over to one side and back.
    static std::shared_ptr<const AnimationClip> Lurch();
    // Drifting left and right in a zig-zag, crossing his feet, leaning into each drift.
    static std::shared_ptr<const AnimationClip> Zigzag();
    // Walks, trips on nothing, pitches forward with his arms thrown out, catches himself.
    static std::shared_ptr<const AnimationClip> Stumble();
    // A tipsy swagger: chest out, shoulders rolling, arms swinging wide.
    static std::shared_ptr<const AnimationClip> Swagger();
    // Lurch, Zigzag, Stumble, Swagger: the variant for each value of "random_walk".
    static std::vector<std::shared_ptr<const AnimationClip>> All();

    // Veering while walking: side -1 turns left, +1 right, about 35 degrees per second.
    static std::shared_ptr<const AnimationClip> Turn(int side);
    static constexpr float TURN_RATE = 35;
};

} // namespace lurch::engine::animation
