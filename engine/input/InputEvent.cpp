/*
 * Builds input events and compares them. Each factory sets its kind and the fields that kind uses
 * and leaves the others at their defaults, which keeps the comparison of whole events meaningful.
 */
#include "engine/input/InputEvent.h"

namespace lurch::engine::input {

InputEvent InputEvent::MakeKey(Key key, bool down) {
    InputEvent e{Kind::Key};
    e.key = key;
    e.down = down;
    return e;
}

InputEvent InputEvent::MakeMouseButton(int button, bool down, core::Vec2 position) {
    InputEvent e{Kind::MouseButton};
    e.button = button;
    e.down = down;
    e.position = position;
    return e;
}

InputEvent InputEvent::MakeMouseMotion(core::Vec2 position, core::Vec2 delta) {
    InputEvent e{Kind::MouseMotion};
    e.position = position;
    e.delta = delta;
    return e;
}

InputEvent InputEvent::MakeMouseWheel(float notches) {
    InputEvent e{Kind::MouseWheel};
    e.amount = notches;
    return e;
}

InputEvent InputEvent::MakeTouch(int64_t fingerId, TouchPhase phase, core::Vec2 position) {
    InputEvent e{Kind::Touch};
    e.fingerId = fingerId;
    e.phase = phase;
    e.position = position;
    return e;
}

// Compares every field, whatever the kind, and floats exactly: a motion that differs by a fraction
// of a pixel is a different event.
bool InputEvent::operator==(const InputEvent& o) const {
    return kind == o.kind && key == o.key && button == o.button && down == o.down && position == o.position &&
           delta == o.delta && amount == o.amount && fingerId == o.fingerId && phase == o.phase;
}

} // namespace lurch::engine::input
