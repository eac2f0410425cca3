#pragma once
// Code attached to an animator state: the animator calls the hooks as its layers enter, play
// and leave the state, after the evaluation that did it.
#include "engine/animation/AnimatorStateInfo.h"

namespace lurch::engine::animation {

class Animator;

class StateBehaviour {
public:
    virtual ~StateBehaviour() = default;
    // The evaluation in which a layer starts playing the state (a transition, Play, or the
    // layer's default state on its first evaluation).
    virtual void OnStateEnter(Animator& /*animator*/, const AnimatorStateInfo& /*stateInfo*/, int /*layerIndex*/) {}
    // Every later evaluation while the state plays.
    virtual void OnStateUpdate(Animator& /*animator*/, const AnimatorStateInfo& /*stateInfo*/, int /*layerIndex*/) {}
    // Once, in the evaluation in which the layer leaves the state; `stateInfo` is the state
    // as it was left.
    virtual void OnStateExit(Animator& /*animator*/, const AnimatorStateInfo& /*stateInfo*/, int /*layerIndex*/) {}
};

} // namespace lurch::engine::animation
