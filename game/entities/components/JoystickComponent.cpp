/*
 * Lists the stick's fields for reflection, in the order the struct declares them.
 */
#include "game/entities/components/JoystickComponent.h"

#include "engine/core/Reflect.h"

namespace Lurchway::Components {

void Describe(lurch::engine::core::TypeBuilder<JoystickComponent>& type) {
    using J = JoystickComponent;
    // The derived values appear next to their sources: with maxRange 50 and deltaPosition (30,
    // 40), value is (0.6, 0.8) and valueMagnitude 1.
    type.Field("eventData", &J::eventData)
        .Field("value", &J::value)
        .Field("valueMagnitude", &J::valueMagnitude)
        .Field("maxRange", &J::maxRange)
        .Field("beginDragPosition", &J::beginDragPosition)
        .Field("dragPosition", &J::dragPosition)
        .Field("endDragPosition", &J::endDragPosition)
        .Field("deltaPosition", &J::deltaPosition)
        .Field("canvasScaler", &J::canvasScaler)
        .Field("tapBackgroundRect", &J::tapBackgroundRect)
        .Field("tapBackgroundImg", &J::tapBackgroundImg)
        .Field("tapStickRect", &J::tapStickRect)
        .Field("tapStickImg", &J::tapStickImg);
}

} // namespace Lurchway::Components
