#pragma once
// A state of a layer's state machine: the clip it plays (none: an empty state, through which
// the layers below show) and how fast, and its transitions.
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimatorTransition.h"

namespace lurch::engine::animation {

struct AnimatorState {
    std::string name;
    std::shared_ptr<const AnimationClip> motion;
    float speed = 1;
    // A float parameter the speed is multiplied by (such as "man_speed_walk"); empty for none.
    std::string speedParameter;
    std::vector<AnimatorTransition> transitions;
    int speedParameterIndex = -1; // filled in when the controller is finished

    AnimatorTransition& AddTransition(std::string destination) {
        transitions.push_back({});
        transitions.back().destination = std::move(destination);
        return transitions.back();
    }
    AnimatorState& Speed(float value, std::string parameter = {}) {
        speed = value;
        speedParameter = std::move(parameter);
        return *this;
    }
    // Seconds of one pass; an empty state counts one second.
    float Length() const { return motion && motion->length > 0 ? motion->length : 1.0f; }
};

} // namespace lurch::engine::animation
