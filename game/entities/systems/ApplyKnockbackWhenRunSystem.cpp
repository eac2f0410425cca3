/*
 * Gives each matching entity a fresh KnockbackState marked as coming from a run. Init must come
 * before Run, which uses the stored filter and world unchecked.
 */
#include "game/entities/systems/ApplyKnockbackWhenRunSystem.h"

#include "engine/core/Random.h"

namespace lurch::game::entities::systems {

void ApplyKnockbackWhenRunSystem::Init(engine::ecs::World& world) {
    _world = &world;
    // Excluding KnockbackState means another touch during a stagger cannot restart its timer.
    filter = &world.GetFilter<Inc<CollidingWithKnockbackObject, RunState, CanKnockback>, Exc<KnockbackState>>();
}

void ApplyKnockbackWhenRunSystem::Run() {
    for (std::size_t i : filter->Walk()) {
        KnockbackState state;
        state.timer = 0;
        state.lifetime = KNOCKBACK_LIFETIME;
        state.playerWasInRunState = true;
        state.direction = engine::core::Random::Global().Range(0, 2);
        _world->Replace(filter->GetEntity(i), state);
    }
}

} // namespace lurch::game::entities::systems
