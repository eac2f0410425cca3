/*
 * Removes KnockbackState from entities whose knock-back has run out.
 */
#include "game/entities/systems/KnockbackDestroySystem.h"

namespace lurch::game::entities::systems {

void KnockbackDestroySystem::Init(engine::ecs::World& world) {
    _world = &world;
    filter = &world.GetFilter<Inc<KnockbackState>>();
}

void KnockbackDestroySystem::Run() {
    for (std::size_t i : filter->Walk()) {
        const KnockbackState& state = filter->Get1(i);
        // The comparison is strict: with a lifetime of 2, a timer of exactly 2.0 stays and 2.01
        // goes.
        if (state.timer > state.lifetime) _world->Delete<KnockbackState>(filter->GetEntity(i));
    }
}

} // namespace lurch::game::entities::systems
