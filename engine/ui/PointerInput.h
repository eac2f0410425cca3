#pragma once
// A raw pointer event as the platform reports it: a finger or the mouse, in window pixels with
// the origin at the top-left corner and y down. The canvas turns it into PointerEventData.
#include "engine/core/Math.h"

namespace lurch::engine::ui {

enum class PointerPhase { Down, Move, Up, Cancel };

struct PointerInput {
    int pointerId = 0;
    PointerPhase phase = PointerPhase::Move;
    core::Vec2 position{0.0f}; // window pixels, y down
};

} // namespace lurch::engine::ui
