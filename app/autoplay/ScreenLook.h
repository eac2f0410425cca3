#pragma once
// What a player's eye takes from the canvas: whether a panel is on screen and has stopped
// moving, where an element lies on the glass, and whether a button could be tapped now. Every
// answer is read from the frame's state (the panels' motions, the buttons and groups, the
// rectangles of the last layout); nothing here changes the game.
//
// Window pixels throughout: origin top-left, y down, as the thumb touches.
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/Rect.h"

namespace lurch::engine::core {
class Component;
class Runtime;
} // namespace lurch::engine::core
namespace lurch::engine::ui {
class Button;
class RectTransform;
class UiSystem;
} // namespace lurch::engine::ui
namespace lurch::game::ui {
class RectTransformLerp;
}

namespace lurch::app::autoplay::ScreenLook {

using Panels = std::vector<engine::core::Ref<game::ui::RectTransformLerp>>;

// Shown or on its way in, on an active object.
bool Up(const game::ui::RectTransformLerp& panel);
// Shown and its show motion over.
bool AtRest(const game::ui::RectTransformLerp& panel);
// Hidden and its hide motion over (or never shown).
bool Gone(const game::ui::RectTransformLerp& panel);
// Some panel of the list is up; every panel of a non-empty list is at rest.
bool AnyUp(const Panels& panels);
bool AllAtRest(const Panels& panels);

// The element's rectangle on the glass after the last layout; empty before its first one.
std::optional<engine::ui::Rect> WindowRect(const engine::ui::RectTransform& rect, const engine::ui::UiSystem& ui);
bool Inside(const engine::ui::Rect& inner, const engine::ui::Rect& outer);

// The first active button whose click the scene wired to `method` of `target`: how a screen's
// buttons are told apart when the screen keeps no reference to them.
engine::ui::Button* WiredButton(const engine::core::Runtime& runtime, const engine::core::Component& target,
                                std::string_view method);

// Where a finger can tap the button now: it takes clicks, shows clearly, every panel it rides
// on has come to rest shown, it lies wholly on the screen and inside the lists that clip it,
// and nothing is drawn over its middle. Empty otherwise.
std::optional<engine::ui::Rect> TapArea(const engine::ui::Button& button, engine::ui::UiSystem& ui);

// How long something has stood in one place on the glass.
class RestClock {
public:
    // The seconds `area` has stood where it is now, this frame of `seconds` counted; 0 in the
    // frame it appears or moves, and while it is absent.
    double Step(const std::optional<engine::ui::Rect>& area, double seconds);
    void Reset();

private:
    std::optional<engine::ui::Rect> last;
    double still = 0;
};

} // namespace lurch::app::autoplay::ScreenLook
