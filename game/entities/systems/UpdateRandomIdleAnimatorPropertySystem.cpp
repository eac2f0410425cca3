/*
 * Runs the shared random-property step on the idle records; timer, interval and value sit in each
 * record, so characters change variant independently of one another.
 */
#include "game/entities/systems/UpdateRandomIdleAnimatorPropertySystem.h"

#include "game/entities/systems/RandomProperty.h"

namespace lurch::game::entities::systems {

void UpdateRandomIdleAnimatorPropertySystem::Init(engine::ecs::World& world) {
    _world = &world;
    filter = &world.GetFilter<Inc<CharacterAnimatorComponent, UpdateRandomIdleAnimatorProperty>>();
}

void UpdateRandomIdleAnimatorPropertySystem::Run() {
    UpdateRandomProperties(*filter, AnimatorProperty);
}

} // namespace lurch::game::entities::systems
