/*
 * Claims the frame while any panel of the result table is up, but names a button only once all of
 * them rest; until then the tapper is given nothing.
 */
#include "app/autoplay/ResultTableScreen.h"

#include "app/autoplay/ScreenLook.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Button.h"
#include "game/ui/ResultTableView.h"

namespace lurch::app::autoplay {

bool ResultTableScreen::Recognise(engine::core::Runtime& runtime, engine::ui::UiSystem&) {
    // Cleared first, so a button found in an earlier frame is not carried into one where the
    // panels move.
    dismiss.Reset();
    const auto* view = runtime.FindObjectOfType<game::ui::ResultTableView>();
    if (!view || !ScreenLook::AnyUp(view->rects)) return false;
    if (ScreenLook::AllAtRest(view->rects)) dismiss = ScreenLook::WiredButton(runtime, *view, "Hide");
    return true;
}

void ResultTableScreen::Play(Thumb& thumb, engine::ui::UiSystem& ui, double seconds) {
    const engine::ui::Button* button = dismiss.Get();
    tapper.Play(thumb, button, button ? ScreenLook::TapArea(*button, ui) : std::nullopt, seconds);
}

} // namespace lurch::app::autoplay
