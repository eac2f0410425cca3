#pragma once
// A tap as a player makes one: once the thing to tap has stood still on the glass for a short
// look (so someone watching can follow), the finger comes down on its middle, stays a moment
// and lifts. The same thing is not tapped again within a second, however often it is asked:
// a tap that did nothing visible gets the game time to answer first.
#include <optional>

#include "app/autoplay/ScreenLook.h"
#include "engine/core/Ref.h"
#include "engine/ui/Rect.h"

namespace lurch::engine::core {
class Object;
}

namespace lurch::app::autoplay {

class Thumb;

class Tapper {
public:
    static constexpr double LOOK_SECONDS = 0.45; // still on the glass before the finger comes down
    static constexpr double HOLD_SECONDS = 0.1;  // on the glass
    static constexpr double AGAIN_SECONDS = 1.0; // the same target not sooner again

    // One frame of `seconds` real time towards tapping `target` where `area` lies now (empty
    // while it cannot be tapped; a null target: nothing to tap). True in the frame the finger
    // lifts off it.
    bool Play(Thumb& thumb, const engine::core::Object* target, const std::optional<engine::ui::Rect>& area,
              double seconds);
    // The director lifted the thumb: a tap in progress is void. What was tapped last, and
    // when, is kept.
    void Leave();
    bool Pressing() const { return pressing; }

private:
    engine::core::Ref<const engine::core::Object> aim;
    ScreenLook::RestClock rest;
    bool pressing = false;
    double held = 0;
    engine::core::Ref<const engine::core::Object> lastTapped;
    double sinceTap = AGAIN_SECONDS;
};

} // namespace lurch::app::autoplay
