#pragma once
// Follows the one contact that started on an element (the stick, a button) while other fingers
// come and go. Contacts are the fingers and the left mouse button (MOUSE_FINGER_ID), so the
// same element works with a mouse and on a touch screen.
//
//   std::optional<Touch> t = tracker.Update(input, [&](Vec2 p) { return rect.Contains(p); });
//   if (t && t->phase == TouchPhase::Began) ...
#include <cstdint>
#include <functional>
#include <optional>

#include "engine/core/Math.h"
#include "engine/input/Touch.h"

namespace lurch::engine::input {

class InputState;

class PointerTracker {
public:
    // Once per frame. When it tracks nothing, it claims the oldest contact that began this frame
    // at a position where `startsOn` holds. Returns the tracked contact as it is this frame;
    // in the frame it ends (phase Ended) the tracker lets go of it.
    std::optional<Touch> Update(const InputState& input, const std::function<bool(core::Vec2)>& startsOn);
    bool IsTracking() const { return tracking; }
    // Meaningful while tracking.
    int64_t FingerId() const { return fingerId; }
    // Stops following the contact; it is not claimed again (it does not begin again).
    void Release() { tracking = false; }

private:
    static std::optional<Touch> Lookup(const InputState& input, int64_t id);

    int64_t fingerId = 0;
    bool tracking = false;
};

} // namespace lurch::engine::input
