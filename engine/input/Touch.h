#pragma once
// One finger on the screen as the game sees it in the current frame.
#include <cstdint>

#include "engine/core/Math.h"

namespace lurch::engine::input {

// Began, Moved and Ended each show for exactly one frame; a finger that neither began, moved
// nor ended in a frame is Stationary. A finger that lifts in the frame it touched down shows
// Began in that frame and Ended in the next, so a quick tap is never lost.
enum class TouchPhase { Began, Moved, Stationary, Ended };

// The left mouse button seen as a finger (InputState::MouseContact).
inline constexpr int64_t MOUSE_FINGER_ID = -1;

struct Touch {
    int64_t fingerId = 0;
    TouchPhase phase = TouchPhase::Began;
    core::Vec2 position{0};      // pixels, origin top-left, y down
    core::Vec2 deltaPosition{0}; // moved this frame, pixels
    core::Vec2 startPosition{0}; // where it touched down
};

} // namespace lurch::engine::input
