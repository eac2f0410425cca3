/*
 * Freezes and releases a race through TimeManager and keeps the pause button and screen in step
 * with it. `paused` pairs each TimeManager::Pause made here with one TimeManager::Resume, whether
 * the pause ends in Resume, in Leave or in OnDestroy. `leaving` is set once a scene load has been
 * asked for and never cleared, so this view cannot pause again after that.
 */
#include "game/settings/PauseMenuView.h"

#include "engine/input/Input.h"
#include "game/race/GameManager.h"
#include "game/race/GameStartParameters.h"
#include "game/race/LocationManager.h"
#include "game/race/TimeManager.h"
#include "game/settings/SettingsMenuView.h"

namespace lurch::game::settings {

using engine::input::Input;
using engine::input::Key;
using race::TimeManager;

void PauseMenuView::Describe(engine::core::TypeBuilder<PauseMenuView>& t) {
    t.Field("gameManager", &PauseMenuView::gameManager)
        .Field("stickArea", &PauseMenuView::stickArea)
        .Field("pauseButton", &PauseMenuView::pauseButton)
        .Field("pauseScreen", &PauseMenuView::pauseScreen)
        .Field("settingsMenu", &PauseMenuView::settingsMenu)
        .Method("Pause", &PauseMenuView::Pause)
        .Method("Resume", &PauseMenuView::Resume)
        .Method("Restart", &PauseMenuView::Restart)
        .Method("ToMainMenu", &PauseMenuView::ToMainMenu)
        .Method("OpenSettings", &PauseMenuView::OpenSettings);
}

bool PauseMenuView::CanPause() const {
    if (leaving) return false;
    // A stick that is out is enough by itself; the race clock is not asked.
    if (const engine::core::SceneObject* stick = stickArea.Get(); stick && stick->ActiveInHierarchy()) return true;
    // The countdown before the stick comes out runs in game time too.
    const race::GameManager* race = gameManager.Get();
    // With no race manager set, a hidden stick means there is nothing to pause.
    return race && race->playGameTimer && !race->wasted;
}

SettingsMenuView* PauseMenuView::Menu() const {
    // Looked up at each call, so the result may be null and callers check it.
    return settingsMenu ? settingsMenu.Get() : SettingsMenuView::Instance();
}

void PauseMenuView::Start() { ShowPauseScreen(false); }

void PauseMenuView::Update() {
    if (engine::core::SceneObject* button = pauseButton.Get()) {
        // Worked out every frame, so the button follows the stick, the clock and the pause without
        // being told; SetActive is called only on a change.
        const bool shown = CanPause() && !paused;
        if (button->ActiveSelf() != shown) button->SetActive(shown);
    }
    // Escape is the desktop's and the back key the phone's: one step back each press.
    if (!Input::GetKeyDown(Key::Escape)) return;
    if (SettingsMenuView* menu = Menu(); menu && menu->IsShown()) {
        // An open settings panel takes the press even when the race is not paused, so the same
        // press cannot also pause it.
        if (paused) menu->Back();
        return;
    }
    if (paused)
        Resume();
    else if (CanPause())
        Pause();
}

void PauseMenuView::OnDestroy() {
    // A scene that goes while paused must not leave the next one frozen.
    if (paused) TimeManager::Resume();
}

void PauseMenuView::Pause() {
    if (paused || !CanPause()) return;
    paused = true;
    TimeManager::Pause();
    ShowPauseScreen(true);
}

void PauseMenuView::Resume() {
    if (!paused) return;
    paused = false;
    // Settings opened from the pause screen must not stay up over the running race.
    if (SettingsMenuView* menu = Menu(); menu && menu->IsShown()) menu->Hide();
    ShowPauseScreen(false);
    TimeManager::Resume();
}

void PauseMenuView::Restart() {
    const race::GameManager* race = gameManager.Get();
    // Level 0 stands in when no race manager is set.
    Leave(race::GameStartParameters::Restart(race ? race->currentLevelId : 0));
}

void PauseMenuView::ToMainMenu() { Leave(race::GameStartParameters::ToLevelList()); }

void PauseMenuView::OpenSettings() {
    if (SettingsMenuView* menu = Menu(); menu && paused) menu->Show();
}

void PauseMenuView::Leave(const race::GameStartParameters& parameters) {
    if (!paused || leaving) return;
    race::LocationManager* locations = race::LocationManager::Instance();
    // Tested before anything changes: with nowhere to go, the race stays paused and its screen
    // stays usable.
    if (!locations) return;
    leaving = true;
    // Cleared before the scene goes, so OnDestroy does not resume the time a second time.
    paused = false;
    TimeManager::Resume();
    TimeManager::RestoreTimeScale();
    // Handed over before the load is requested, so they are in place whenever the root scene
    // starts.
    race::GameManager::GameStartParameters = parameters;
    locations->LoadRootScene();
}

void PauseMenuView::ShowPauseScreen(bool shown) {
    if (engine::core::SceneObject* screen = pauseScreen.Get(); screen && screen->ActiveSelf() != shown)
        screen->SetActive(shown);
}

} // namespace lurch::game::settings
