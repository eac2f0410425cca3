/*
 * Draws swerve sides through two overlapping filters.
 */
#include "game/entities/systems/SwerveSetRandomDirectionSystem.h"

#include "engine/core/Random.h"

namespace lurch::game::entities::systems {

void SwerveSetRandomDirectionSystem::Init(engine::ecs::World& world) {
    _world = &world;
    filter = &world.GetFilter<Inc<Swerve, EnterToWalkState>, Exc<WalkState>>();
    filter2 = &world.GetFilter<Inc<Swerve, EnterToWalkState>, Exc<RunState>>();
}

// A standing character matches both filters and gets two separate draws; a walking one gets only a
// new walkDirection, a running one only a new runDirection.
void SwerveSetRandomDirectionSystem::Run() {
    engine::core::Random& random = engine::core::Random::Global();
    for (std::size_t i : filter->Walk()) filter->Get1(i).runDirection = random.Side();
    for (std::size_t i : filter2->Walk()) filter2->Get1(i).walkDirection = random.Side();
}

} // namespace lurch::game::entities::systems
