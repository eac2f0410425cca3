/*
 * Names the binding's fields for reflection, using the same keys as its members: state, layer and
 * type.
 */
#include "engine/animation/StateBehaviourBinding.h"

namespace lurch::engine::animation {

void Describe(core::TypeBuilder<StateBehaviourBinding>& type) {
    type.Field("state", &StateBehaviourBinding::state)
        .Field("layer", &StateBehaviourBinding::layer)
        .Field("type", &StateBehaviourBinding::type);
}

} // namespace lurch::engine::animation
