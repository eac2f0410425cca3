#pragma once
// While a knock-back runs its stagger layer rises and the other two fall: the run-back layer
// of the knock-back's side when the character was running, the walk-back layer otherwise.
#include "game/entities/systems/SystemTypes.h"

namespace lurch::game::entities::systems {

class HasKnockbackStateWeightsSystem final : public engine::ecs::System<HasKnockbackStateWeightsSystem> {
public:
    void Init(engine::ecs::World& world) override;
    void Run() override;

private:
    engine::ecs::World* _world = nullptr;
    Filter<Inc<CharacterAnimatorComponent, AnimatorWeights, KnockbackState>>* filter = nullptr;
};

} // namespace lurch::game::entities::systems
