/*
 * Adds the frame time to walkTimer under WalkState; SwerveResetWalkTimerSystem sets it back to
 * zero, and SwerveWeightSystem reads it.
 */
#include "game/entities/systems/SwerveWalkTimerSystem.h"

#include "engine/core/Time.h"

namespace lurch::game::entities::systems {

void SwerveWalkTimerSystem::Init(engine::ecs::World& world) {
    _world = &world;
    filter = &world.GetFilter<Inc<Swerve, WalkState>>();
}

void SwerveWalkTimerSystem::Run() {
    const float dt = engine::core::Time::DeltaTime();
    for (std::size_t i : filter->Walk()) filter->Get1(i).walkTimer += dt;
}

} // namespace lurch::game::entities::systems
