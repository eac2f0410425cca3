#pragma once
// The swerve layers: once a swerve clock has passed its threshold (strictly), the layer of
// its side rises and the other falls; before that both fall.
#include "game/entities/systems/SystemTypes.h"

namespace lurch::game::entities::systems {

class SwerveWeightSystem final : public engine::ecs::System<SwerveWeightSystem> {
public:
    void Init(engine::ecs::World& world) override;
    void Run() override;

private:
    engine::ecs::World* _world = nullptr;
    Filter<Inc<Swerve, AnimatorWeights, CharacterAnimatorComponent>>* filter = nullptr;
};

} // namespace lurch::game::entities::systems
