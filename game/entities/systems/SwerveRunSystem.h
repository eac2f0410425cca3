#pragma once
// The run swerve clock runs while the character runs.
#include "game/entities/systems/SystemTypes.h"

namespace lurch::game::entities::systems {

class SwerveRunSystem final : public engine::ecs::System<SwerveRunSystem> {
public:
    void Init(engine::ecs::World& world) override;
    void Run() override;

private:
    engine::ecs::World* _world = nullptr;
    Filter<Inc<Swerve, RunState>>* filter = nullptr;
};

} // namespace lurch::game::entities::systems
