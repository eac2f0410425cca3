/*
 * Converts pointer positions to canvas units and limits the knob to a circle around the drag
 * start. Both functions depend on their arguments alone and keep no state.
 */
#include "game/entities/joystick/StickMath.h"

#include <cmath>

#include "engine/ui/RectTransform.h"

namespace lurch::game::entities::joystick {

using engine::core::Vec2;

Vec2 ScreenToCanvas(Vec2 pixels, const engine::ui::RectTransform* canvas) {
    if (!canvas) return pixels;
    engine::core::Vec3 scale = canvas->LocalScale();
    return {pixels.x / scale.x, pixels.y / scale.y};
}

Deflection Deflect(Vec2 beginDragPosition, Vec2 dragPosition, float maxRange) {
    Deflection out;
    if (!(maxRange > 0)) {
        out.dragPosition = beginDragPosition;
        return out;
    }
    Vec2 offset = dragPosition - beginDragPosition;
    float length = glm::length(offset);
    // With range 100, an offset of (300, 400) has length 500 and becomes (60, 80), giving value
    // (0.6, 0.8) and magnitude 1. A zero offset never reaches the division.
    if (length > maxRange) offset = offset / length * maxRange;
    out.dragPosition = beginDragPosition + offset;
    out.deltaPosition = out.dragPosition - beginDragPosition;
    out.value = out.deltaPosition / maxRange;
    out.valueMagnitude = glm::length(out.value);
    return out;
}

} // namespace lurch::game::entities::joystick
