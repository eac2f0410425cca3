/*
 * On Awake, adds an AnimatorWeights record to the entity and fills it from the scene's values.
 */
#include "game/entities/AnimatorWeightsComponentRegistrator.h"

#include "game/entities/Registration.h"

namespace lurch::game::entities {

using Lurchway::Components::AnimatorWeights;

void AnimatorWeightsComponentRegistrator::Describe(engine::core::TypeBuilder<AnimatorWeightsComponentRegistrator>& type) {
    type.Field("component", &AnimatorWeightsComponentRegistrator::component);
}

void AnimatorWeightsComponentRegistrator::Awake() {
    // Copied whole, so a new member of the record needs no extra line here.
    if (AnimatorWeights* weights = Registration::AddTo<AnimatorWeights>(*this)) *weights = component;
}

} // namespace lurch::game::entities
