/*
 * Requests Walk for the player characters when a joystick carries the end-drag record.
 */
#include "game/entities/systems/PlayerUpdateStateOnJoystickEndDragSystem.h"

namespace lurch::game::entities::systems {

void PlayerUpdateStateOnJoystickEndDragSystem::Init(engine::ecs::World& world) {
    _world = &world;
    filter = &world.GetFilter<Inc<CharacterComponent, PlayerTag>>();
    joysticks = &world.GetFilter<Inc<JoystickComponent, EndDragHandlerComponent>>();
}

void PlayerUpdateStateOnJoystickEndDragSystem::Run() {
    // The joystick's own data is not read; its presence in the filter is enough to trigger the
    // requests.
    for ([[maybe_unused]] std::size_t j : joysticks->Walk())
        for (std::size_t i : filter->Walk()) _world->Replace(filter->GetEntity(i), EnterToWalkState{});
}

} // namespace lurch::game::entities::systems
