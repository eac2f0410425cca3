/*
 * Handles the countdown shown after a knock-out by tapping respawn or keeping off. Recognise makes
 * that choice once per showing, on the first call that finds the view up, and Play acts on it and
 * stamps the time of a finished tap. That stamp feeds the next showing's choice, so the state must
 * outlive a single screen.
 */
#include "app/autoplay/WastedScreen.h"

#include "app/autoplay/ScreenLook.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Button.h"
#include "game/ui/WastedCountdownView.h"

namespace lurch::app::autoplay {

bool WastedScreen::Recognise(engine::core::Runtime& runtime, engine::ui::UiSystem&) {
    respawn.Reset();
    const auto* view = runtime.FindObjectOfType<game::ui::WastedCountdownView>();
    if (!view || !ScreenLook::AnyUp(view->rects)) {
        seen = false;
        return false;
    }
    now = runtime.GetTime().unscaledTime;
    if (!seen) {
        seen = true;
        // With a tap at 100 and the next screen at 106, 6 < 10 counts as quick; the third such
        // screen running gives up. The -1 start keeps the first screen from counting.
        const bool quick = respawnedAt >= 0 && now - respawnedAt < QUICK_SECONDS;
        quickInARow = quick ? quickInARow + 1 : 0;
        givingUp = quickInARow >= QUICK_TO_GIVE_UP;
        if (givingUp) quickInARow = 0;
    }
    if (ScreenLook::AllAtRest(view->rects)) respawn = ScreenLook::WiredButton(runtime, *view, "WatchButtonClicked");
    return true;
}

void WastedScreen::Play(Thumb& thumb, engine::ui::UiSystem& ui, double seconds) {
    const engine::ui::Button* button = givingUp ? nullptr : respawn.Get();
    if (tapper.Play(thumb, button, button ? ScreenLook::TapArea(*button, ui) : std::nullopt, seconds))
        respawnedAt = now;
}

} // namespace lurch::app::autoplay
