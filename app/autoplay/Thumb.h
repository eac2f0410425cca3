#pragma once
// One scripted finger on the glass, as a player's thumb: it touches down at a window point,
// slides towards where it is aimed at a human pace (never jumping), and lifts where it is.
// Everything it does is a touch event fed to the runtime's input, the same events the
// platform feeds for a real finger, so the canvas, the stick and every game rule see a touch.
//
// Call it only from a PumpEvents hook (the AutoplayDirector's): events fed there belong to the
// frame being pumped, exactly as the platform's do. Positions are window pixels, origin
// top-left, y down.
#include <cstdint>

#include "engine/core/Math.h"

namespace lurch::engine::input {
class InputState;
}

namespace lurch::app::autoplay {

class Thumb {
public:
    // Far from the small ids touch screens hand out and from the mouse's own.
    static constexpr int64_t FINGER_ID = 0x5448554D42; // "THUMB"

    explicit Thumb(engine::input::InputState& input) : input(input) {}

    bool IsDown() const { return down; }
    // Where the finger is (or last was) on the glass.
    engine::core::Vec2 Position() const { return position; }
    engine::core::Vec2 Aim() const { return aim; }
    bool Arrived() const { return position == aim; }

    // Touches down at `at` now and rests there until aimed elsewhere. A finger already down
    // lifts first, as a thumb must.
    void Press(engine::core::Vec2 at);
    // Where the finger slides to from here on; ignored while it is up.
    void AimAt(engine::core::Vec2 at) { aim = at; }
    // Lifts where it is now.
    void Release();
    // The slide of one frame of `seconds` real time: at most `pace` pixels per second
    // towards the aim, one Moved event when it moves.
    void Step(double seconds);

    // Pixels per second the finger slides at most.
    float pace = 900;

private:
    engine::input::InputState& input;
    engine::core::Vec2 position{0};
    engine::core::Vec2 aim{0};
    bool down = false;
};

} // namespace lurch::app::autoplay
