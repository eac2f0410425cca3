#pragma once
// Entering Walk draws how long the character walks straight before it swerves.
#include "game/entities/systems/SystemTypes.h"

namespace lurch::game::entities::systems {

class SwerveResetWalkTimeSystem final : public engine::ecs::System<SwerveResetWalkTimeSystem> {
public:
    void Init(engine::ecs::World& world) override;
    void Run() override;

private:
    engine::ecs::World* _world = nullptr;
    Filter<Inc<Swerve, EnterToWalkState>, Exc<WalkState>>* filter = nullptr;
};

} // namespace lurch::game::entities::systems
