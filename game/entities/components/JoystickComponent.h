#pragma once
// The on-screen stick. Positions are in canvas units (screen pixels over the canvas scale).
// The joystick control begins with the same thirteen fields in the same order.
#include "engine/core/Codec.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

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
    // UI rectangles and images; typed as such once the UI module exists.
    lurch::engine::core::Ref<lurch::engine::core::Component> canvasScaler; // its scale turns pixels into canvas units
    lurch::engine::core::Ref<lurch::engine::core::Component> tapBackgroundRect; // the base, put at the drag start
    lurch::engine::core::Ref<lurch::engine::core::Component> tapBackgroundImg;
    lurch::engine::core::Ref<lurch::engine::core::Component> tapStickRect; // the knob, following the drag
    lurch::engine::core::Ref<lurch::engine::core::Component> tapStickImg;
};

void Describe(lurch::engine::core::TypeBuilder<JoystickComponent>& type);

} // namespace Lurchway::Components
