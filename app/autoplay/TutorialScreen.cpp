/*
 * Spots either of two tutorial views and works the thumb through it. Recognise sets the kind and
 * looks the stick up afresh on each call, and Play reads both, so Play belongs after a Recognise
 * that returned true. The gesture and its timing are left to the tapper, which gets a target only
 * when there is a stick to press.
 */
#include "app/autoplay/TutorialScreen.h"

#include <optional>

#include "app/autoplay/ScreenLook.h"
#include "app/autoplay/StickView.h"
#include "engine/core/Runtime.h"
#include "game/entities/joystick/Joystick.h"
#include "game/ui/SlowDownTutorialView.h"
#include "game/ui/TapToRunTutorialView.h"

namespace lurch::app::autoplay {

using game::entities::joystick::Joystick;

bool TutorialScreen::Recognise(engine::core::Runtime& runtime, engine::ui::UiSystem&) {
    stick.Reset();
    if (const auto* view = runtime.FindObjectOfType<game::ui::TapToRunTutorialView>();
        view && ScreenLook::AnyUp(view->rects)) {
        kind = Kind::TapToRun;
        // While the panel still moves the stick stays empty, yet the answer is true: the screen is
        // held and Play simply has no target.
        if (ScreenLook::AllAtRest(view->rects))
            for (Joystick* candidate : runtime.FindObjectsOfType<Joystick>())
                if (candidate->IsActiveAndEnabled()) {
                    stick = candidate;
                    break;
                }
        return true;
    }
    if (const auto* view = runtime.FindObjectOfType<game::ui::SlowDownTutorialView>();
        view && ScreenLook::AnyUp(view->rects)) {
        kind = Kind::SlowDown;
        return true;
    }
    return false;
}

void TutorialScreen::Play(Thumb& thumb, engine::ui::UiSystem& ui, double seconds) {
    if (kind == Kind::SlowDown) return;
    const Joystick* target = stick.Get();
    // Empty if there is no stick, no view of it or no press point. Otherwise a rect of zero size
    // marks the one point to press.
    std::optional<engine::ui::Rect> at;
    if (target)
        if (const std::optional<StickView> view = StickView::Look(*target, ui))
            if (const std::optional<engine::core::Vec2> press = view->PressPoint())
                at = engine::ui::Rect{press->x, press->y, 0, 0};
    // Without a stick to touch the tutorial still goes, after its own time.
    tapper.Play(thumb, target, at, seconds);
}

std::string TutorialScreen::Describe() const {
    return kind == Kind::TapToRun ? "the tap-to-run tutorial: a touch on the stick, or waiting it out"
                                  : "the slow-down tutorial: hands off until it has gone";
}

} // namespace lurch::app::autoplay
