/*
 * Gives newly started drunk characters their tuned animator speeds in the run in which tuning
 * values arrive.
 */
#include "game/entities/systems/CharacterAnimatorStartSystem.h"

#include "game/entities/systems/TuningSpeeds.h"

namespace lurch::game::entities::systems {

void CharacterAnimatorStartSystem::Init(engine::ecs::World& world) {
    _world = &world;
    _rs = &world.GetFilter<Inc<RemoteSettingsUpdated>>();
    filter = &world.GetFilter<Inc<CharacterAnimatorComponent, Start, DrunkardTag>>();
}

// The outer entity is never read: its presence alone lets the inner pass happen, so without an
// update event nothing is touched. A character whose animator is null is skipped.
void CharacterAnimatorStartSystem::Run() {
    for ([[maybe_unused]] std::size_t r : _rs->Walk())
        for (std::size_t i : filter->Walk())
            if (engine::animation::Animator* animator = filter->Get1(i).animator.Get()) ApplyTuningSpeeds(*animator);
}

} // namespace lurch::game::entities::systems
