/*
 * Turns the scene's stick settings into two records on one entity: the stick itself and the mark
 * of a pointer event receiver. Both go through a single Registration, so the entity is looked up
 * once.
 */
#include "game/entities/JoystickComponentRegistrator.h"

#include "game/entities/Registration.h"
#include "game/entities/components/JoystickComponent.h"
#include "game/entities/components/Tags.h"

namespace lurch::game::entities {

using Lurchway::Components::JoystickComponent;
using Lurchway::Components::UIEventsReceiverComponent;

void JoystickComponentRegistrator::Describe(engine::core::TypeBuilder<JoystickComponentRegistrator>& type) {
    using R = JoystickComponentRegistrator;
    // maxRange starts at 1.5 in the component; the references start unset.
    type.Field("canvasScaler", &R::canvasScaler)
        .Field("maxRange", &R::maxRange)
        .Field("tapBackgroundRect", &R::tapBackgroundRect)
        .Field("tapBackgroundImg", &R::tapBackgroundImg)
        .Field("tapStickRect", &R::tapStickRect)
        .Field("tapStickImg", &R::tapStickImg);
}

void JoystickComponentRegistrator::Awake() {
    Registration registration(*this);
    // Add goes through the world pointer without a check, so an empty registration has to leave
    // here.
    if (!registration) return;
    JoystickComponent& joystick = registration.Add<JoystickComponent>();
    joystick.value = {0, 0};
    joystick.valueMagnitude = 0;
    joystick.maxRange = maxRange;
    joystick.canvasScaler = canvasScaler;
    joystick.tapBackgroundRect = tapBackgroundRect;
    joystick.tapBackgroundImg = tapBackgroundImg;
    joystick.tapStickRect = tapStickRect;
    joystick.tapStickImg = tapStickImg;
    // Added for its presence; none of its fields is set here.
    registration.Add<UIEventsReceiverComponent>();
}

} // namespace lurch::game::entities
