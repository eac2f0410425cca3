/*
 * Swaps the state tags through EnterState, whose StateBools run in the order idle, walk, run; the
 * tags change even when a character's animator is missing.
 */
#include "game/entities/systems/PlayerEnterToIdleStateSystem.h"

#include "game/entities/systems/StateEntry.h"

namespace lurch::game::entities::systems {

void PlayerEnterToIdleStateSystem::Init(engine::ecs::World& world) {
    _world = &world;
    filter = &world.GetFilter<Inc<CharacterAnimatorComponent, EnterToIdleState>, Exc<IdleState>>();
}

void PlayerEnterToIdleStateSystem::Run() {
    EnterState<IdleState, WalkState, RunState>(*_world, *filter, StateBools{true, false, false});
}

} // namespace lurch::game::entities::systems
