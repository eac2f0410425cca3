/*
 * Turns joystick drags into state requests on the player characters; the state tags themselves are
 * left to the systems that answer the requests.
 */
#include "game/entities/systems/PlayerUpdateStateOnJoystickDragSystem.h"

namespace lurch::game::entities::systems {

void PlayerUpdateStateOnJoystickDragSystem::Init(engine::ecs::World& world) {
    _world = &world;
    filter = &world.GetFilter<Inc<CharacterComponent, PlayerTag>>();
    joysticks = &world.GetFilter<Inc<JoystickComponent, DragHandlerComponent>>();
}

void PlayerUpdateStateOnJoystickDragSystem::Run() {
    for (std::size_t j : joysticks->Walk()) {
        // The threshold itself counts as running: a magnitude of 0.7 asks for Run, 0.69 for Walk.
        const bool run = joysticks->Get1(j).valueMagnitude >= RUN_THRESHOLD;
        for (std::size_t i : filter->Walk()) {
            if (run)
                _world->Replace(filter->GetEntity(i), EnterToRunState{});
            else
                _world->Replace(filter->GetEntity(i), EnterToWalkState{});
        }
    }
}

} // namespace lurch::game::entities::systems
