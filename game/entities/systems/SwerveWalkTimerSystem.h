#pragma once
// The walk swerve clock runs while the character walks.
#include "game/entities/systems/SystemTypes.h"

namespace lurch::game::entities::systems {

class SwerveWalkTimerSystem final : public engine::ecs::System<SwerveWalkTimerSystem> {
public:
    void Init(engine::ecs::World& world) override;
    void Run() override;

private:
    engine::ecs::World* _world = nullptr;
    Filter<Inc<Swerve, WalkState>>* filter = nullptr;
};

} // namespace lurch::game::entities::systems
