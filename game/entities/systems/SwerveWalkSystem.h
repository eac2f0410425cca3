#pragma once
// Walking holds the run swerve clock at 0, so the run swerve ends with the run.
#include "game/entities/systems/SystemTypes.h"

namespace lurch::game::entities::systems {

class SwerveWalkSystem final : public engine::ecs::System<SwerveWalkSystem> {
public:
    void Init(engine::ecs::World& world) override;
    void Run() override;

private:
    engine::ecs::World* _world = nullptr;
    Filter<Inc<Swerve, WalkState>>* filter = nullptr;
};

} // namespace lurch::game::entities::systems
