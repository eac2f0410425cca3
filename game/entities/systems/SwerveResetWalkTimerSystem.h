#pragma once
// Every walk request restarts the walk swerve clock, so a steered character walks straight.
#include "game/entities/systems/SystemTypes.h"

namespace lurch::game::entities::systems {

class SwerveResetWalkTimerSystem final : public engine::ecs::System<SwerveResetWalkTimerSystem> {
public:
    void Init(engine::ecs::World& world) override;
    void Run() override;

private:
    engine::ecs::World* _world = nullptr;
    Filter<Inc<Swerve, EnterToWalkState>>* filter = nullptr;
};

} // namespace lurch::game::entities::systems
