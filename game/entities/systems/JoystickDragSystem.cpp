/*
 * Turns each drag event into the stick's offset and value, measured from the start that
 * JoystickBeginDragSystem stored.
 */
#include "game/entities/systems/JoystickDragSystem.h"

#include "game/entities/joystick/StickMath.h"

namespace lurch::game::entities::systems {

void JoystickDragSystem::Init(engine::ecs::World& world) {
    _world = &world;
    _filter = &world.GetFilter<Inc<JoystickComponent, DragHandlerComponent>>();
}

void JoystickDragSystem::Run() {
    for (std::size_t i : _filter->Walk()) {
        JoystickComponent& stick = _filter->Get1(i);
        const DragHandlerComponent& drag = _filter->Get2(i);
        if (!drag.eventData) continue;
        eventData = drag.eventData;
        engine::core::Vec2 finger = joystick::ScreenToCanvas(eventData->position, stick.canvasScaler.Get());
        // Both points are in canvas units, so the range is independent of the screen's resolution.
        // With a maxRange of 100, a finger 25 units right of the start gives a horizontal value of
        // 0.25.
        joystick::Deflection d = joystick::Deflect(stick.beginDragPosition, finger, stick.maxRange);
        stick.dragPosition = d.dragPosition;
        stick.deltaPosition = d.deltaPosition;
        stick.value = d.value;
        stick.valueMagnitude = d.valueMagnitude;
        if (stick.tapStickRect) stick.tapStickRect->anchoredPosition = stick.dragPosition;
    }
}

} // namespace lurch::game::entities::systems
