#pragma once
// The on-screen stick. Positions are in canvas units (screen pixels over the canvas scale).
// The joystick control begins with the same thirteen fields in the same order.
#include "engine/core/Codec.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace Lurchway::Components {

struct JoystickComponent {
    lurch::engine::core::Vec2 eventData{0.0f}; // not used by any operation
    lurch::engine::core::Vec2 value{0.0f};     // deltaPosition / maxRange: length at most 1, (0, 0) when released
    float valueMagnitude = 0;                  // length of value
    float maxRange = 0;                        // largest stick offset
    lurch::engine::core::Vec2 beginDragPosition{0.0f};
    lurch::engine::core::Vec2 dragPosition{0.0f}; // at most maxRange from beginDragPosition
    lurch::engine::core::Vec2 endDragPosition{0.0f}; // not used by any operation
    lurch::engine::core::Vec2 deltaPosition{0.0f};   // dragPosition - beginDragPosition
    // The canvas: its object's local scale turns pixels into canvas units.
    lurch::engine::core::Ref<lurch::engine::ui::RectTransform> canvasScaler;
    lurch::engine::core::Ref<lurch::engine::ui::RectTransform> tapBackgroundRect; // the base, put at the drag start
    lurch::engine::core::Ref<lurch::engine::ui::Image> tapBackgroundImg;
    lurch::engine::core::Ref<lurch::engine::ui::RectTransform> tapStickRect; // the knob, following the drag
    lurch::engine::core::Ref<lurch::engine::ui::Image> tapStickImg;
};

void Describe(lurch::engine::core::TypeBuilder<JoystickComponent>& type);

} // namespace Lurchway::Components
