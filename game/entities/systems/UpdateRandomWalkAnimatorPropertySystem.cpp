/*
 * Runs the shared random-property step on the walk records; a character whose animator is missing
 * still advances its timer and draws new values.
 */
#include "game/entities/systems/UpdateRandomWalkAnimatorPropertySystem.h"

#include "game/entities/systems/RandomProperty.h"

namespace lurch::game::entities::systems {

void UpdateRandomWalkAnimatorPropertySystem::Init(engine::ecs::World& world) {
    _world = &world;
    filter = &world.GetFilter<Inc<CharacterAnimatorComponent, UpdateRandomWalkAnimatorProperty>>();
}

void UpdateRandomWalkAnimatorPropertySystem::Run() {
    UpdateRandomProperties(*filter, AnimatorProperty);
}

} // namespace lurch::game::entities::systems
