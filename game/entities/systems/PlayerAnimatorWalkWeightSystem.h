#pragma once
// In Walk the Walk layer rises over the Idle layer, which keeps its weight underneath, and the
// Run layer falls.
#include "game/entities/systems/SystemTypes.h"

namespace lurch::game::entities::systems {

class PlayerAnimatorWalkWeightSystem final : public engine::ecs::System<PlayerAnimatorWalkWeightSystem> {
public:
    void Init(engine::ecs::World& world) override;
    void Run() override;

private:
    engine::ecs::World* _world = nullptr;
    Filter<Inc<CharacterAnimatorComponent, AnimatorWeights, WalkState>>* filter = nullptr;
};

} // namespace lurch::game::entities::systems
