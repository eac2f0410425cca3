#pragma once
// One event as InputState takes it: what a typed feed (FeedKey, FeedTouch, ...) was handed.
// Observers of the input see these, and a replay feeds them back (InputState::FeedRecorded).
#include <cstdint>

#include "engine/core/Math.h"
#include "engine/input/Key.h"
#include "engine/input/Touch.h"

namespace lurch::engine::input {

struct InputEvent {
    enum class Kind { Key, MouseButton, MouseMotion, MouseWheel, Touch };

    Kind kind = Kind::Key;
    Key key = Key::None;                  // Key
    int button = 0;                       // MouseButton: 0 left, 1 right, 2 middle, 3 and 4 the side buttons
    bool down = false;                    // Key, MouseButton
    core::Vec2 position{0};               // MouseButton, MouseMotion, Touch: window pixels
    core::Vec2 delta{0};                  // MouseMotion: the motion the device reported
    float amount = 0;                     // MouseWheel: notches
    int64_t fingerId = 0;                 // Touch
    TouchPhase phase = TouchPhase::Began; // Touch

    static InputEvent MakeKey(Key key, bool down);
    static InputEvent MakeMouseButton(int button, bool down, core::Vec2 position);
    static InputEvent MakeMouseMotion(core::Vec2 position, core::Vec2 delta);
    static InputEvent MakeMouseWheel(float notches);
    static InputEvent MakeTouch(int64_t fingerId, TouchPhase phase, core::Vec2 position);

    bool operator==(const InputEvent& other) const;
};

} // namespace lurch::engine::input
