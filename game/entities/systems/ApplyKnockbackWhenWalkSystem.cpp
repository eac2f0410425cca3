/*
 * Starts a stagger on walking characters that a knock-back object touched, by giving them a
 * KnockbackState.
 */
#include "game/entities/systems/ApplyKnockbackWhenWalkSystem.h"

#include "engine/core/Random.h"

namespace lurch::game::entities::systems {

void ApplyKnockbackWhenWalkSystem::Init(engine::ecs::World& world) {
    _world = &world;
    // An entity that already has the record is passed over, so repeated touches do not prolong the
    // stagger.
    filter = &world.GetFilter<Inc<CollidingWithKnockbackObject, WalkState, CanKnockback>, Exc<KnockbackState>>();
}

void ApplyKnockbackWhenWalkSystem::Run() {
    for (std::size_t i : filter->Walk()) {
        KnockbackState state;
        state.timer = 0;
        state.lifetime = KNOCKBACK_LIFETIME;
        // False marks the stagger as begun from a walk.
        state.playerWasInRunState = false;
        state.direction = engine::core::Random::Global().Range(0, 2);
        _world->Replace(filter->GetEntity(i), state);
    }
}

} // namespace lurch::game::entities::systems
