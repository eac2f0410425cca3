#pragma once
// A character that can be knocked back but is not now lets all three stagger layers fall.
#include "game/entities/systems/SystemTypes.h"

namespace lurch::game::entities::systems {

class NoHasKnockbackStateWeightsSystem final : public engine::ecs::System<NoHasKnockbackStateWeightsSystem> {
public:
    void Init(engine::ecs::World& world) override;
    void Run() override;

private:
    engine::ecs::World* _world = nullptr;
    Filter<Inc<CharacterAnimatorComponent, AnimatorWeights, CanKnockback>, Exc<KnockbackState>>* filter = nullptr;
};

} // namespace lurch::game::entities::systems
