/*
 * Shows the stick at the point where a drag begins and records that point for the rest of the
 * drag.
 */
#include "game/entities/systems/JoystickBeginDragSystem.h"

#include "game/entities/joystick/StickMath.h"

namespace lurch::game::entities::systems {

void JoystickBeginDragSystem::Init(engine::ecs::World& world) {
    _world = &world;
    _filter = &world.GetFilter<Inc<JoystickComponent, BeginDragHandlerComponent>>();
}

void JoystickBeginDragSystem::Run() {
    for (std::size_t i : _filter->Walk()) {
        JoystickComponent& stick = _filter->Get1(i);
        const BeginDragHandlerComponent& begin = _filter->Get2(i);
        // An event component without data gives no position, so the stick stays as it was.
        if (!begin.eventData) continue;
        eventData = begin.eventData;
        if (stick.tapBackgroundImg) stick.tapBackgroundImg->SetEnabled(true);
        if (stick.tapStickImg) stick.tapStickImg->SetEnabled(true);
        // The pointer reports screen coordinates while the rects are placed in canvas ones. The
        // converted point is kept because JoystickDragSystem measures every later step from it.
        stick.beginDragPosition = joystick::ScreenToCanvas(eventData->position, stick.canvasScaler.Get());
        if (stick.tapBackgroundRect) stick.tapBackgroundRect->anchoredPosition = stick.beginDragPosition;
        if (stick.tapStickRect) stick.tapStickRect->anchoredPosition = stick.beginDragPosition;
    }
}

} // namespace lurch::game::entities::systems
