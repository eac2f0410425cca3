#pragma once
// The arithmetic the stick control and the stick systems share, so both compute the same
// numbers from the same pointer positions.
#include "engine/core/Math.h"

namespace lurch::engine::ui {
class RectTransform;
}

namespace lurch::game::entities::joystick {

struct Deflection {
    engine::core::Vec2 dragPosition{0.0f};  // at most maxRange from the drag start
    engine::core::Vec2 deltaPosition{0.0f}; // dragPosition - beginDragPosition
    engine::core::Vec2 value{0.0f};         // deltaPosition / maxRange
    float valueMagnitude = 0;
};

// Screen pixels to canvas units: divided by the canvas object's local scale. Without a canvas
// the pixels are taken as they are.
engine::core::Vec2 ScreenToCanvas(engine::core::Vec2 pixels, const engine::ui::RectTransform* canvas);

// The knob at `dragPosition` held within `maxRange` of the drag start. A range that is not
// positive cannot deflect the stick: the knob stays at the start and the value is (0, 0),
// rather than the division by it filling the value with infinities.
Deflection Deflect(engine::core::Vec2 beginDragPosition, engine::core::Vec2 dragPosition, float maxRange);

} // namespace lurch::game::entities::joystick
