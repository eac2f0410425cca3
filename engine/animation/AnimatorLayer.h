#pragma once
// One layer of a controller: a state machine whose pose overrides the layers below it by the
// layer's weight.
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/AnimatorState.h"

namespace lurch::engine::animation {

struct AnimatorLayer {
    std::string name;
    float defaultWeight = 0;
    // States live in a deque so references from AddState stay valid while more are added.
    std::deque<AnimatorState> states;
    // Checked before the playing state's own transitions.
    std::vector<AnimatorTransition> anyStateTransitions;
    std::string defaultState; // empty: the first state
    // A lower layer whose normalised time this layer's state follows, so two gait cycles
    // blended over each other keep their feet together; -1 for none.
    int syncedLayer = -1;
    int defaultStateIndex = 0; // filled in when the controller is finished

    AnimatorState& AddState(std::string stateName, std::shared_ptr<const AnimationClip> motion) {
        states.push_back({});
        states.back().name = std::move(stateName);
        states.back().motion = std::move(motion);
        return states.back();
    }
    AnimatorTransition& AddAnyStateTransition(std::string destination) {
        anyStateTransitions.push_back({});
        anyStateTransitions.back().destination = std::move(destination);
        return anyStateTransitions.back();
    }
    int FindState(std::string_view stateName) const {
        for (size_t i = 0; i < states.size(); ++i)
            if (states[i].name == stateName) return int(i);
        return -1;
    }
};

} // namespace lurch::engine::animation
