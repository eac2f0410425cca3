#pragma once
// Knocked back: staggering backwards with the arms windmilling. Walking back goes straight
// back at about 0.9 m/s ("man_speed_walk" scales it); the running knock-backs reel back and to
// one side at about 1.5 m/s back and 0.7 m/s sideways ("man_speed_run").
//
// The windmill swings each upper arm from about 140 degrees forward-up to 30 degrees back and
// up to 65 degrees out: shoulder joints of a ragdoll that follows it need that range.
#include <memory>

#include "engine/animation/AnimationClip.h"

namespace lurch::engine::animation {

class HumanoidStaggerClips {
public:
    static constexpr float WALK_BACK_SPEED = 0.9f;
    static constexpr float RUN_BACK_SPEED = 1.5f;
    static constexpr float RUN_BACK_SIDE_SPEED = 0.7f;

    static std::shared_ptr<const AnimationClip> WalkBack();
    // side -1 reels back to his left, +1 to his right.
    static std::shared_ptr<const AnimationClip> RunBack(int side);
};

} // namespace lurch::engine::animation
