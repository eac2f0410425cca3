#pragma once
// What a pointer handler receives. Positions are screen pixels with the origin at the lower-left
// corner and y up: the canvas's own orientation, so position / (the canvas's local scale) is
// the anchored position of an element anchored at the lower-left corner.
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace lurch::engine::ui {

struct PointerEventData {
    int pointerId = 0;
    core::Vec2 position{0.0f};      // pixels, y up
    core::Vec2 delta{0.0f};         // since this pointer's previous event
    core::Vec2 pressPosition{0.0f}; // where it went down
    bool dragging = false;
    core::Ref<core::SceneObject> pointerPress; // gets up and click
    core::Ref<core::SceneObject> pointerDrag;  // gets the drags
    core::Ref<core::SceneObject> hit;          // top-most element under the pointer at this event
};

} // namespace lurch::engine::ui
