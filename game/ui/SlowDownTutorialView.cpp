#include "game/ui/SlowDownTutorialView.h"

#include "engine/core/SceneObject.h"
#include "game/character/Player.h"
#include "game/entities/joystick/Joystick.h"
#include "game/race/GameManager.h"
#include "game/race/TimeManager.h"
#include "game/ui/RectTransformLerp.h"

namespace lurch::game::ui {

namespace {

engine::core::SceneObject* JoystickCanvas() {
    race::GameManager* manager = race::GameManager::Instance();
    return manager ? manager->joystickCanvas.Get() : nullptr;
}

} // namespace

void SlowDownTutorialView::Show() {
    if (engine::core::SceneObject* canvas = JoystickCanvas()) canvas->SetActive(false);
    race::TimeManager::SetTimeScale(0);
    for (auto& rect : rects)
        if (rect) rect->Show();
}

void SlowDownTutorialView::OnShow() { StartCoroutine(TimerSequence()); }

void SlowDownTutorialView::Hide() {
    for (auto& rect : rects)
        if (rect) rect->Hide();
}

void SlowDownTutorialView::OnHide() {
    if (engine::core::SceneObject* canvas = JoystickCanvas()) canvas->SetActive(true);
    race::TimeManager::RestoreTimeScale();
}

// Real time: the game stands still meanwhile.
engine::core::Coroutine SlowDownTutorialView::TimerSequence() {
    co_await engine::core::WaitForSecondsRealtime(STEP_TIME);
    // As if the player had let go of the stick; the run clock then drains although the game
    // is frozen, so the strength bar shows what slowing down does.
    race::GameManager* manager = race::GameManager::Instance();
    if (manager && manager->joystick) manager->joystick->onEndDrag.Invoke();
    if (player) player->useUnscaledDeltaTime = true;
    co_await engine::core::WaitForSecondsRealtime(STEP_TIME);
    if (player) player->useUnscaledDeltaTime = false;
    Hide();
}

void SlowDownTutorialView::Describe(engine::core::TypeBuilder<SlowDownTutorialView>& t) {
    using Self = SlowDownTutorialView;
    t.Field("player", &Self::player)
        .Field("rects", &Self::rects)
        .Method("Show", &Self::Show)
        .Method("OnShow", &Self::OnShow)
        .Method("Hide", &Self::Hide)
        .Method("OnHide", &Self::OnHide);
}

} // namespace lurch::game::ui
