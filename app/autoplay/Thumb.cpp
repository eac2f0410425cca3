/*
 * Keeps the state of one finger and feeds each change to the input as a Began, Moved or Ended
 * touch.
 */
#include "app/autoplay/Thumb.h"

#include "engine/input/InputState.h"

namespace lurch::app::autoplay {

using engine::core::Vec2;
using engine::input::TouchPhase;

void Thumb::Press(Vec2 at) {
    if (down) Release();
    position = aim = at;
    down = true;
    input.FeedTouch(FINGER_ID, TouchPhase::Began, position);
}

void Thumb::Release() {
    if (!down) return;
    down = false;
    aim = position;
    input.FeedTouch(FINGER_ID, TouchPhase::Ended, position);
}

void Thumb::Step(double seconds) {
    if (!down || position == aim) return;
    const Vec2 toAim = aim - position;
    const float distance = glm::length(toAim);
    const float reach = pace * float(seconds);
    if (!(reach > 0)) return;
    // At 900 pixels per second a 0.02 s frame covers up to 18 pixels. The last step lands exactly
    // on the aim, which Arrived needs for its equality test.
    position = distance <= reach ? aim : position + toAim * (reach / distance);
    input.FeedTouch(FINGER_ID, TouchPhase::Moved, position);
}

} // namespace lurch::app::autoplay
