#pragma once
// A way out of a state (or, on a layer's any-state list, out of whatever state plays): taken
// when every condition holds and, with an exit time, once the state has played that far (in
// passes played in total, so a looping state passes a 0.5 exit time once and for good).
#include <string>
#include <vector>

#include "engine/animation/TransitionCondition.h"

namespace lurch::engine::animation {

struct AnimatorTransition {
    std::string destination;
    std::vector<TransitionCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1;  // normalised time of the state being left
    float duration = 0;  // seconds of cross-fade; 0 switches at once
    float offset = 0;    // normalised time the destination starts at
    bool canTransitionToSelf = false; // any-state transitions only
    // The destination starts where the state being left is within its cycle (the fraction of
    // its normalised time) instead of at `offset`: gait variants swap without breaking step.
    bool keepPhase = false;
    int destinationIndex = -1; // filled in when the controller is finished

    AnimatorTransition& When(std::string parameter, ConditionMode mode, float threshold = 0) {
        conditions.push_back({std::move(parameter), mode, threshold, -1});
        return *this;
    }
    AnimatorTransition& ExitTime(float normalisedTime) {
        hasExitTime = true;
        exitTime = normalisedTime;
        return *this;
    }
    AnimatorTransition& Duration(float seconds) {
        duration = seconds;
        return *this;
    }
    AnimatorTransition& Offset(float normalisedTime) {
        offset = normalisedTime;
        return *this;
    }
    AnimatorTransition& KeepPhase(bool keep = true) {
        keepPhase = keep;
        return *this;
    }
    AnimatorTransition& ToSelf(bool allowed = true) {
        canTransitionToSelf = allowed;
        return *this;
    }
};

} // namespace lurch::engine::animation
