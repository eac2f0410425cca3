#pragma once
// Draws the swerve sides on a walk request: the side of the next run swerve when the
// character is not walking yet, the side of the walk swerve when it is not running.
#include "game/entities/systems/SystemTypes.h"

namespace lurch::game::entities::systems {

class SwerveSetRandomDirectionSystem final : public engine::ecs::System<SwerveSetRandomDirectionSystem> {
public:
    void Init(engine::ecs::World& world) override;
    void Run() override;

private:
    engine::ecs::World* _world = nullptr;
    Filter<Inc<Swerve, EnterToWalkState>, Exc<WalkState>>* filter = nullptr;
    Filter<Inc<Swerve, EnterToWalkState>, Exc<RunState>>* filter2 = nullptr;
};

} // namespace lurch::game::entities::systems
