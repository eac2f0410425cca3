#pragma once
// The on-screen stick as a player sees it, in window pixels (origin top-left, y down): the
// area that takes a drag, the base that appears where a drag begins, how far the knob
// reaches from it, and where the knob stands now. The stick itself works in canvas units
// (screen pixels, y up, divided by its canvas's scale); this is the one place that converts.
// A view is good for the frame it was taken in.
#include <optional>

#include "engine/core/Math.h"
#include "engine/ui/Rect.h"

namespace lurch::engine::ui {
class UiSystem;
}

namespace lurch::game::entities::joystick {
class Joystick;
}

namespace lurch::app::autoplay {

class StickView {
public:
    // Empty while the stick is not on screen: inactive, never laid out, or without a UI.
    static std::optional<StickView> Look(const game::entities::joystick::Joystick& stick, engine::ui::UiSystem& ui);

    // The stick's drag area, window pixels (x, y its top-left corner).
    const engine::ui::Rect& Area() const { return area; }
    // Canvas units to window pixels.
    engine::core::Vec2 ToWindow(engine::core::Vec2 canvas) const;
    // The knob's reach, window pixels along the screen's vertical.
    float RangePixels() const;
    // Where the finger makes the stick read `value` (x right, y forward): the base of the
    // current drag plus value × the knob's reach.
    engine::core::Vec2 FingerFor(engine::core::Vec2 value) const;
    // A point low in the area where a touch lands on the stick rather than on something drawn
    // over it (a button), leaving room above for a long forward drag; empty when none does.
    std::optional<engine::core::Vec2> PressPoint() const;
    // The last press went down on the stick and has not come up.
    bool Held() const;
    // The knob's deflection as it reads now.
    engine::core::Vec2 Value() const;

private:
    StickView(const game::entities::joystick::Joystick& stick, engine::ui::UiSystem& ui) : stick(&stick), ui(&ui) {}
    bool HitsStick(engine::core::Vec2 window) const;

    const game::entities::joystick::Joystick* stick;
    engine::ui::UiSystem* ui;
    engine::ui::Rect area;
    engine::core::Vec2 scale{1};
    float screenHeight = 0;
};

} // namespace lurch::app::autoplay
