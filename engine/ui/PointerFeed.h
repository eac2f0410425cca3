#pragma once
// Hands the fingers and the mouse of the input module to the canvas each frame, so a touch
// screen and a mouse drive the same pointer events. Create it before the UiSystem: its hook
// must run first in the UI dispatch stage.
#include <cstdint>
#include <map>

#include "engine/core/Runtime.h"

namespace lurch::engine::input {
class InputState;
struct Touch;
} // namespace lurch::engine::input

namespace lurch::engine::ui {

class UiSystem;

class PointerFeed {
public:
    explicit PointerFeed(core::Runtime& runtime);
    ~PointerFeed();
    PointerFeed(const PointerFeed&) = delete;
    PointerFeed& operator=(const PointerFeed&) = delete;

    // Queues this frame's pointer changes on the runtime's canvas.
    void Feed(const input::InputState& input, UiSystem& ui);

private:
    void FeedContact(const input::Touch& touch, UiSystem& ui);
    int PointerIdFor(int64_t fingerId);

    core::Runtime& runtime;
    int hook = 0;
    // Finger ids can be any 64-bit value; the canvas numbers pointers with ints.
    std::map<int64_t, int> pointerIds;
    int nextPointerId = 1;
};

} // namespace lurch::engine::ui
