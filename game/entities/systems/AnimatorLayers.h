#pragma once
// What the weight systems do with an animator: nothing when it is not set (the records still
// change), otherwise set the layer whose index the record holds.
#include "engine/animation/Animator.h"

namespace lurch::game::entities::systems {

inline void WriteLayer(engine::animation::Animator* animator, int layer, float weight) {
    if (animator) animator->SetLayerWeight(layer, weight);
}

} // namespace lurch::game::entities::systems
