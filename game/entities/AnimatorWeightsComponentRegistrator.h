#pragma once
// Gives the entity its animator layer indices, starting weights and rates, as set in the scene.
#include "engine/core/Component.h"
#include "engine/core/Reflect.h"
#include "game/entities/components/AnimatorWeights.h"

namespace lurch::game::entities {

class AnimatorWeightsComponentRegistrator final : public engine::core::Component {
    LURCH_TYPE(AnimatorWeightsComponentRegistrator)
public:
    Lurchway::Components::AnimatorWeights component;

    void Awake() override;
};

} // namespace lurch::game::entities
