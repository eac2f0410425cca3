/*
 * Runs a timed cover screen and holds scene activation back until it ends. Animate resets the
 * clock and shows the picture, Update advances the clock and fills the picture from the curve, and
 * once the time is exceeded it calls Finished, which hides the screen and releases the pending
 * operations kept by LocationManager.
 */
#include "game/race/LoadingScreen.h"

#include "engine/core/Time.h"
#include "game/race/LocationManager.h"
#include "game/race/PersistentSingle.h"

namespace lurch::game::race {

namespace {
engine::core::Ref<LoadingScreen>& Current() {
    static engine::core::Ref<LoadingScreen> current;
    return current;
}
} // namespace

void LoadingScreen::Describe(engine::core::TypeBuilder<LoadingScreen>& t) {
    t.Field("canvasGroup", &LoadingScreen::canvasGroup)
        .Field("pivo", &LoadingScreen::pivo)
        .Field("animationCurve", &LoadingScreen::animationCurve)
        .Field("audioSource", &LoadingScreen::audioSource)
        .Field("animationTime", &LoadingScreen::animationTime)
        .Field("timer", &LoadingScreen::timer)
        .Field("play", &LoadingScreen::play)
        .Method("Animate", &LoadingScreen::Animate)
        .Method("Finished", &LoadingScreen::Finished);
}

LoadingScreen* LoadingScreen::Instance() { return Current().Get(); }

void LoadingScreen::Awake() {
    if (KeepSingle(*this, Current().Get())) Current().Reset(this);
}

void LoadingScreen::OnDestroy() {
    // Only the registered instance clears the slot, so destroying a duplicate leaves the
    // registered one reachable.
    if (Current().Get() == this) Current().Reset();
}

void LoadingScreen::Animate() {
    timer = 0;
    play = true;
    if (engine::ui::CanvasGroup* group = canvasGroup.Get()) group->alpha = 1;
    if (engine::ui::Image* picture = pivo.Get()) picture->SetFillAmount(1);
    if (engine::audio::AudioSource* sound = audioSource.Get()) sound->Play();
}

void LoadingScreen::Update() {
    if (!play) return;
    timer += engine::core::Time::DeltaTime();
    // Strictly greater: with an animationTime of 4, a timer at exactly 4 still draws a frame,
    // while 4.02 is set back to 4 and ends the run.
    if (timer > animationTime) {
        timer = animationTime;
        play = false;
        Finished();
        return;
    }
    if (engine::ui::Image* picture = pivo.Get()) picture->SetFillAmount(animationCurve.Evaluate(timer));
}

void LoadingScreen::Finished() {
    if (engine::ui::CanvasGroup* group = canvasGroup.Get()) group->alpha = 0;
    LocationManager* manager = LocationManager::Instance();
    if (!manager || !manager->asyncOperations) return;
    for (const auto& operation : *manager->asyncOperations) operation->allowSceneActivation = true;
    // Released operations are dropped so the next run does not handle them again.
    manager->asyncOperations->clear();
}

} // namespace lurch::game::race
