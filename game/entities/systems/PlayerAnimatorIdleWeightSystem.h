#pragma once
// In Idle the Idle layer rises while the Walk and Run layers fall.
#include "game/entities/systems/SystemTypes.h"

namespace lurch::game::entities::systems {

class PlayerAnimatorIdleWeightSystem final : public engine::ecs::System<PlayerAnimatorIdleWeightSystem> {
public:
    void Init(engine::ecs::World& world) override;
    void Run() override;

private:
    engine::ecs::World* _world = nullptr;
    Filter<Inc<CharacterAnimatorComponent, AnimatorWeights, IdleState>>* filter = nullptr;
};

} // namespace lurch::game::entities::systems
