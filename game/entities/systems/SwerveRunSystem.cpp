/*
 * Adds the frame time to runTimer of characters tagged RunState; SwerveWeightSystem compares the
 * sum with the drawn runTime.
 */
#include "game/entities/systems/SwerveRunSystem.h"

#include "engine/core/Time.h"

namespace lurch::game::entities::systems {

void SwerveRunSystem::Init(engine::ecs::World& world) {
    _world = &world;
    filter = &world.GetFilter<Inc<Swerve, RunState>>();
}

void SwerveRunSystem::Run() {
    const float dt = engine::core::Time::DeltaTime();
    for (std::size_t i : filter->Walk()) filter->Get1(i).runTimer += dt;
}

} // namespace lurch::game::entities::systems
