#pragma once
// In Run only the Run layer rises; the layers below keep their weights underneath it.
#include "game/entities/systems/SystemTypes.h"

namespace lurch::game::entities::systems {

class PlayerAnimatorRunWeightSystem final : public engine::ecs::System<PlayerAnimatorRunWeightSystem> {
public:
    void Init(engine::ecs::World& world) override;
    void Run() override;

private:
    engine::ecs::World* _world = nullptr;
    Filter<Inc<CharacterAnimatorComponent, AnimatorWeights, RunState>>* filter = nullptr;
};

} // namespace lurch::game::entities::systems
