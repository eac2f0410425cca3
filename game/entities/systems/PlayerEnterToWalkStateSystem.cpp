/*
 * Moves matching characters into Walk through EnterState; the request tag is not removed here, and
 * Exc<WalkState> keeps a lasting request from entering Walk twice.
 */
#include "game/entities/systems/PlayerEnterToWalkStateSystem.h"

#include "game/entities/systems/StateEntry.h"

namespace lurch::game::entities::systems {

void PlayerEnterToWalkStateSystem::Init(engine::ecs::World& world) {
    _world = &world;
    filter = &world.GetFilter<Inc<CharacterAnimatorComponent, EnterToWalkState>, Exc<WalkState>>();
}

void PlayerEnterToWalkStateSystem::Run() {
    EnterState<WalkState, IdleState, RunState>(*_world, *filter, StateBools{false, true, false});
}

} // namespace lurch::game::entities::systems
