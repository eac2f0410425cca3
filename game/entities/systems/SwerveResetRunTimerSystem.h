#pragma once
// Entering Run restarts the run swerve clock and draws how long the character runs straight.
#include "game/entities/systems/SystemTypes.h"

namespace lurch::game::entities::systems {

class SwerveResetRunTimerSystem final : public engine::ecs::System<SwerveResetRunTimerSystem> {
public:
    void Init(engine::ecs::World& world) override;
    void Run() override;

private:
    engine::ecs::World* _world = nullptr;
    Filter<Inc<Swerve, EnterToRunState>, Exc<RunState>>* filter = nullptr;
};

} // namespace lurch::game::entities::systems
