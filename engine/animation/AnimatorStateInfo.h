#pragma once
#include <string_view>

namespace lurch::engine::animation {

// What a layer plays, as state behaviours and callers see it.
struct AnimatorStateInfo {
    std::string_view name; // the controller's state name; empty when nothing plays
    int layer = -1;
    int stateIndex = -1;
    double normalizedTime = 0; // passes played: 1.5 is half-way through the second loop
    float length = 0;          // seconds of one pass
    float speed = 1;           // the state's speed times its speed parameter
    bool loop = false;

    bool IsName(std::string_view stateName) const { return name == stateName; }
};

} // namespace lurch::engine::animation
