/*
 * Advances the timer that KnockbackDestroySystem compares with the lifetime.
 */
#include "game/entities/systems/KnockbackLifetimeSystem.h"

#include "engine/core/Time.h"

namespace lurch::game::entities::systems {

void KnockbackLifetimeSystem::Init(engine::ecs::World& world) {
    _world = &world;
    filter = &world.GetFilter<Inc<KnockbackState>>();
}

void KnockbackLifetimeSystem::Run() {
    // Game time is used, so a paused frame adds nothing and the knock-back waits.
    const float dt = engine::core::Time::DeltaTime();
    for (std::size_t i : filter->Walk()) filter->Get1(i).timer += dt;
}

} // namespace lurch::game::entities::systems
