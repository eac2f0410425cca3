#include "app/autoplay/WastedScreen.h"

#include "app/autoplay/ScreenLook.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Button.h"
#include "game/ui/WastedCountdownView.h"

namespace lurch::app::autoplay {

bool WastedScreen::Recognise(engine::core::Runtime& runtime, engine::ui::UiSystem&) {
    respawn.Reset();
    const auto* view = runtime.FindObjectOfType<game::ui::WastedCountdownView>();
    if (!view || !ScreenLook::AnyUp(view->rects)) return false;
    if (ScreenLook::AllAtRest(view->rects)) respawn = ScreenLook::WiredButton(runtime, *view, "WatchButtonClicked");
    return true;
}

void WastedScreen::Play(Thumb& thumb, engine::ui::UiSystem& ui, double seconds) {
    const engine::ui::Button* button = respawn.Get();
    tapper.Play(thumb, button, button ? ScreenLook::TapArea(*button, ui) : std::nullopt, seconds);
}

} // namespace lurch::app::autoplay
