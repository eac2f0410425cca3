/*
 * Claims the frame while the loading picture is active and has any opacity at all, so a picture
 * faded to an alpha of 0.01 still counts.
 */
#include "app/autoplay/LoadingWait.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "game/race/LoadingScreen.h"

namespace lurch::app::autoplay {

bool LoadingWait::Recognise(engine::core::Runtime&, engine::ui::UiSystem&) {
    const game::race::LoadingScreen* screen = game::race::LoadingScreen::Instance();
    if (!screen) return false;
    const engine::ui::CanvasGroup* picture = screen->canvasGroup.Get();
    return picture && picture->GetSceneObject().ActiveInHierarchy() && picture->alpha > 0;
}

} // namespace lurch::app::autoplay
