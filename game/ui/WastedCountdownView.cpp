/*
 * Show fills the timer and Update drains it until one of two ways out is taken. A count below zero
 * goes through CountdownElapsed, which opens the result table; the watch button goes through
 * WatchButtonClicked, which undoes the knock-out on the race manager piece by piece. Both end in
 * Hide, which stops the count. The latch countdownElapsed lets the ending run once, and only a
 * respawn opens it again.
 */
#include "game/ui/WastedCountdownView.h"

#include <algorithm>
#include <string>

#include "engine/core/Time.h"
#include "engine/render/PostProcessVolume.h"
#include "game/analytics/AnalyticsEvents.h"
#include "game/camera/CameraFollow.h"
#include "game/camera/OrbitCameraController.h"
#include "game/character/Player.h"
#include "game/entities/joystick/Joystick.h"
#include "game/race/GameManager.h"
#include "game/race/TimeManager.h"
#include "game/replay/KnockoutReplay.h"
#include "game/ui/DrunkStrengthPanel.h"
#include "game/ui/RectTransformLerp.h"
#include "game/ui/ResultTableView.h"

namespace lurch::game::ui {

namespace {
constexpr float RACE_CAMERA_DISTANCE = 5;
// Written to the colour grading on a respawn, whatever value it held before.
constexpr float NORMAL_SATURATION = 50;
} // namespace

void WastedCountdownView::Describe(engine::core::TypeBuilder<WastedCountdownView>& type) {
    using V = WastedCountdownView;
    type.Field("rects", &V::rects)
        .Field("isShow", &V::isShow)
        .Field("gameManager", &V::gameManager)
        .Field("countdownTime", &V::countdownTime)
        .Field("timer", &V::timer)
        .Field("clampedTimer", &V::clampedTimer)
        .Field("countdownText", &V::countdownText)
        .Field("countdownElapsed", &V::countdownElapsed)
        .Field("watchButtonClicked", &V::watchButtonClicked)
        .Field("knockoutReplay", &V::knockoutReplay)
        .Field("replayButton", &V::replayButton)
        .Method("Show", &V::Show)
        .Method("Hide", &V::Hide)
        .Method("WatchButtonClicked", &V::WatchButtonClicked)
        .Method("ExitButtonClicked", &V::ExitButtonClicked)
        .Method("CountdownElapsed", &V::CountdownElapsed)
        .Method("SeeWhatHitYouClicked", &V::SeeWhatHitYouClicked);
}

void WastedCountdownView::Show() {
    for (const auto& rect : rects)
        if (RectTransformLerp* panel = rect.Get()) panel->Show();
    watchButtonClicked = false;
    isShow = true;
    timer = countdownTime;
    // Asked once per Show: the button does not follow later changes of the replay.
    if (engine::core::SceneObject* button = replayButton.Get())
        button->SetActive(knockoutReplay && knockoutReplay->CanPlay());
}

void WastedCountdownView::Hide() {
    for (const auto& rect : rects)
        if (RectTransformLerp* panel = rect.Get()) panel->Hide();
    watchButtonClicked = false;
    isShow = false;
    timer = countdownTime;
}

void WastedCountdownView::Update() {
    if (!isShow || watchButtonClicked) return;
    // Real time: the knock-out may have slowed the game down.
    timer -= engine::core::Time::UnscaledDeltaTime();
    // With a countdownTime of 5 the text shows 4, 3, 2, 1 and 0 for a second each, as the cast
    // drops the fraction and the cap holds the first frame at 4. The inner max keeps the upper
    // bound from falling below 0, which std::clamp does not allow.
    clampedTimer = std::clamp(timer, 0.0f, std::max(0.0f, countdownTime - 1));
    if (engine::ui::Text* text = countdownText.Get()) {
        const std::string shown = std::to_string(int(clampedTimer));
        // Assigned only when the number changes, about once a second, not every frame.
        if (text->text != shown) text->text = shown;
    }
    if (!countdownElapsed && timer < 0) {
        // Set before the call, so that the ending cannot be entered a second time.
        countdownElapsed = true;
        CountdownElapsed();
    }
}

// Any value below 0 passes the test in Update, so giving up shares the path and the latch of a
// count that ran out. On a hidden screen it has no effect, since the next Show refills the timer.
void WastedCountdownView::ExitButtonClicked() { timer = -1; }

void WastedCountdownView::CountdownElapsed() {
    race::TimeManager::SetTimeScale(1);
    if (race::GameManager* race = gameManager.Get()) {
        race->playGameTimer = false;
        if (ResultTableView* table = race->resultTableView.Get()) table->Show();
        if (RectTransformLerp* label = race->wastedLabel.Get()) label->Hide();
    }
    Hide();
}

void WastedCountdownView::WatchButtonClicked() {
    race::TimeManager::SetTimeScale(1);
    race::GameManager* race = gameManager.Get();
    character::Player* runner = race ? race->player.Get() : nullptr;
    // Each reference is checked separately from here on, so a missing one skips its own step and
    // the rest of the respawn still happens.
    if (runner) runner->RespawnOnNavmesh();
    if (race) {
        if (DrunkStrengthPanel* panel = race->drunkStrengthPanel.Get()) panel->Show();
        // A handle of 0 means that there is nothing to stop. Zeroing it afterwards keeps a later
        // respawn from stopping the same coroutine again.
        if (race->animateWastedBlackScreenCor != 0) {
            race->StopCoroutine(race->animateWastedBlackScreenCor);
            race->animateWastedBlackScreenCor = 0;
        }
    }
    watchButtonClicked = true;
    if (race) {
        if (RectTransformLerp* label = race->wastedLabel.Get()) label->Hide();
        race->wasted = false;
        if (engine::core::SceneObject* stickCanvas = race->joystickCanvas.Get()) stickCanvas->SetActive(true);
        if (entities::joystick::Joystick* stick = race->joystick.Get()) stick->OnEndDrag();
        if (camera::OrbitCameraController* orbit = race->cameraController.Get())
            orbit->distanceTarget = RACE_CAMERA_DISTANCE;
        if (camera::CameraFollow* follow = race->cameraFollow.Get()) follow->RestoreAngle();
        if (engine::render::PostProcessVolume* volume = race->postProcessVolume.Get())
            if (engine::render::ColorGrading* grading = volume->TryGetColorGrading())
                grading->saturation = NORMAL_SATURATION;
    }
    Hide();
    // Hide has already refilled the timer and ended the count, so opening the latch cannot fire
    // the ending now; it lets the next knock-out run its countdown to the end.
    countdownElapsed = false;
    if (race && runner)
        std::erase_if(race->knockedOutPlayers, [runner](const auto& entry) { return entry.Get() == runner; });
    analytics::AnalyticsEvents::WatchAdsToRespawn();
}

void WastedCountdownView::SeeWhatHitYouClicked() {
    // The same guard as in Update: a click while the panels are moving out starts no replay.
    if (!isShow || watchButtonClicked) return;
    if (replay::KnockoutReplay* replay = knockoutReplay.Get()) replay->Play();
}

} // namespace lurch::game::ui
