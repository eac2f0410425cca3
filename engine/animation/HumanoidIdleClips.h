#pragma once
// Standing drunk, in three variants that the int "random_idle" picks (0, 1, 2). None moves
// the model: their root motion is a slight wobble of the heading that comes back to zero.
#include <memory>
#include <vector>

#include "engine/animation/AnimationClip.h"

namespace lurch::engine::animation {

class HumanoidIdleClips {
public:
    // The body circles slowly over his planted feet, head lolling, arms dangling.
    static std::shared_ptr<const AnimationClip> Sway();
    // Rocks on his heels; at the front of each rock the arms flap to catch himself.
    static std::shared_ptr<const AnimationClip> Teeter();
    // Swaying, with two hiccups that jolt his chest and shoulders.
    static std::shared_ptr<const AnimationClip> Hiccup();
    // Sway, Teeter, Hiccup: the variant for each value of "random_idle".
    static std::vector<std::shared_ptr<const AnimationClip>> All();
};

} // namespace lurch::engine::animation
