/*
 * Zeroes walkTimer on walk requests; the filter does not exclude WalkState, so requests made
 * during a walk count too.
 */
#include "game/entities/systems/SwerveResetWalkTimerSystem.h"

namespace lurch::game::entities::systems {

void SwerveResetWalkTimerSystem::Init(engine::ecs::World& world) {
    _world = &world;
    filter = &world.GetFilter<Inc<Swerve, EnterToWalkState>>();
}

void SwerveResetWalkTimerSystem::Run() {
    for (std::size_t i : filter->Walk()) filter->Get1(i).walkTimer = 0;
}

} // namespace lurch::game::entities::systems
