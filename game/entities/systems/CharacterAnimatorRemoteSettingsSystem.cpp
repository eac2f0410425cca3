/*
 * Passes the animators of entities tagged DrunkardTag to ApplyTuningSpeeds, again on each Run.
 */
#include "game/entities/systems/CharacterAnimatorRemoteSettingsSystem.h"

#include "game/entities/systems/TuningSpeeds.h"

namespace lurch::game::entities::systems {

void CharacterAnimatorRemoteSettingsSystem::Init(engine::ecs::World& world) {
    _world = &world;
    _rs = &world.GetFilter<Inc<RemoteSettingsUpdated>>();
    filter = &world.GetFilter<Inc<CharacterAnimatorComponent, DrunkardTag>>();
}

void CharacterAnimatorRemoteSettingsSystem::Run() {
    // An entity whose animator reference is empty is skipped, so the record may exist before its
    // animator is set.
    for (std::size_t i : filter->Walk())
        if (engine::animation::Animator* animator = filter->Get1(i).animator.Get()) ApplyTuningSpeeds(*animator);
}

} // namespace lurch::game::entities::systems
