/*
 * Puts the stick to rest when a drag ends.
 */
#include "game/entities/systems/JoystickEndDragSystem.h"

namespace lurch::game::entities::systems {

void JoystickEndDragSystem::Init(engine::ecs::World& world) {
    _world = &world;
    _filter = &world.GetFilter<Inc<JoystickComponent, EndDragHandlerComponent>>();
}

void JoystickEndDragSystem::Run() {
    for (std::size_t i : _filter->Walk()) {
        JoystickComponent& stick = _filter->Get1(i);
        // Only the value and its magnitude are cleared. The stored positions and the hidden knob's
        // place remain until the next drag start sets beginDragPosition and moves both rects
        // there.
        stick.value = {0, 0};
        stick.valueMagnitude = 0;
        if (stick.tapBackgroundImg) stick.tapBackgroundImg->SetEnabled(false);
        if (stick.tapStickImg) stick.tapStickImg->SetEnabled(false);
    }
}

} // namespace lurch::game::entities::systems
