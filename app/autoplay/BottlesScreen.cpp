/*
 * Picks the one button to tap while the bottles panels are up and passes it to the tapper, with
 * its tap area only when it can be tapped now.
 */
#include "app/autoplay/BottlesScreen.h"

#include "app/autoplay/ScreenLook.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Button.h"
#include "game/ui/FinishBottlesView.h"

namespace lurch::app::autoplay {

bool BottlesScreen::Recognise(engine::core::Runtime& runtime, engine::ui::UiSystem&) {
    choice.Reset();
    const auto* view = runtime.FindObjectOfType<game::ui::FinishBottlesView>();
    if (!view || !ScreenLook::AnyUp(view->rects)) return false;
    // Still moving: the frame is claimed with no choice, so Play gives the tapper nothing to
    // press.
    if (!ScreenLook::AllAtRest(view->rects)) return true;
    engine::ui::Button* next = ScreenLook::WiredButton(runtime, *view, "NextLevelButtonClicked");
    // The restart button also serves when no next-level button is found.
    choice = next && next->IsInteractable() ? next
                                            : ScreenLook::WiredButton(runtime, *view, "RestartLevelButtonClicked");
    return true;
}

void BottlesScreen::Play(Thumb& thumb, engine::ui::UiSystem& ui, double seconds) {
    const engine::ui::Button* button = choice.Get();
    tapper.Play(thumb, button, button ? ScreenLook::TapArea(*button, ui) : std::nullopt, seconds);
}

} // namespace lurch::app::autoplay
