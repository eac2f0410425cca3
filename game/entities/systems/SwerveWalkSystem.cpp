/*
 * Writes zero to runTimer on each run for characters tagged WalkState, undoing what
 * SwerveRunSystem added.
 */
#include "game/entities/systems/SwerveWalkSystem.h"

namespace lurch::game::entities::systems {

void SwerveWalkSystem::Init(engine::ecs::World& world) {
    _world = &world;
    filter = &world.GetFilter<Inc<Swerve, WalkState>>();
}

void SwerveWalkSystem::Run() {
    for (std::size_t i : filter->Walk()) filter->Get1(i).runTimer = 0;
}

} // namespace lurch::game::entities::systems
