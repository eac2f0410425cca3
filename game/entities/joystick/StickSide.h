#pragma once
// Where on the screen a touch may take the stick: anywhere, or only the left or right half,
// so the other thumb can rest on the glass without steering.
#include <cstdint>

#include "engine/core/Math.h"
#include "engine/ui/EnumCodec.h"

namespace lurch::game::entities::joystick {

enum class StickSide : std::int32_t { Anywhere = 0, Left = 1, Right = 2 };

// Whether a press at `pixels` on a screen `screenWidth` pixels wide belongs to the stick. An
// unknown screen size (0) accepts every press.
bool SideAccepts(StickSide side, engine::core::Vec2 pixels, float screenWidth);

// Where a fixed base stands, in canvas units on a canvas of `canvasSize`: low on its side, or
// low in the middle when the stick takes the whole screen.
engine::core::Vec2 FixedBaseCentre(StickSide side, engine::core::Vec2 canvasSize, float baseRadius);

} // namespace lurch::game::entities::joystick

namespace lurch::engine::ui {
template <> struct EnumNames<game::entities::joystick::StickSide> {
    static constexpr const char* TYPE = "stick side";
    static constexpr const char* NAMES[] = {"Anywhere", "Left", "Right"};
};
} // namespace lurch::engine::ui

namespace lurch::engine::core {
template <>
struct Codec<game::entities::joystick::StickSide> : engine::ui::NamedEnumCodec<game::entities::joystick::StickSide> {};
} // namespace lurch::engine::core
