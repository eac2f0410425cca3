#include "game/entities/joystick/StickSide.h"

#include <algorithm>

namespace lurch::game::entities::joystick {

bool SideAccepts(StickSide side, engine::core::Vec2 pixels, float screenWidth) {
    if (side == StickSide::Anywhere || !(screenWidth > 0)) return true;
    const bool leftHalf = pixels.x < screenWidth * 0.5f;
    return side == StickSide::Left ? leftHalf : !leftHalf;
}

engine::core::Vec2 FixedBaseCentre(StickSide side, engine::core::Vec2 canvasSize, float baseRadius) {
    // A thumb's width in from the edge and up from the bottom, never past the middle.
    const float inset = std::min(baseRadius * 1.6f, canvasSize.x * 0.25f);
    const float y = baseRadius * 1.8f;
    switch (side) {
    case StickSide::Left: return {inset, y};
    case StickSide::Right: return {canvasSize.x - inset, y};
    case StickSide::Anywhere: break;
    }
    return {canvasSize.x * 0.5f, y};
}

} // namespace lurch::game::entities::joystick
