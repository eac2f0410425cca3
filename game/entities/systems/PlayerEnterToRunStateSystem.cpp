/*
 * Hands matching characters to EnterState, which removes the other two tags before adding
 * RunState; once that tag is on, the filter passes the character over.
 */
#include "game/entities/systems/PlayerEnterToRunStateSystem.h"

#include "game/entities/systems/StateEntry.h"

namespace lurch::game::entities::systems {

void PlayerEnterToRunStateSystem::Init(engine::ecs::World& world) {
    _world = &world;
    filter = &world.GetFilter<Inc<CharacterAnimatorComponent, EnterToRunState>, Exc<RunState>>();
}

void PlayerEnterToRunStateSystem::Run() {
    EnterState<RunState, IdleState, WalkState>(*_world, *filter, StateBools{false, false, true});
}

} // namespace lurch::game::entities::systems
