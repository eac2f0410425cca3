#pragma once
// The pause of a race: the HUD's pause button, Escape or the back key freeze the game and show
// the pause panel (resume, restart, main menu, settings). The button shows from the start
// countdown on while the player is up, never in the menus or on the end screens; the panel
// covers the stick, so no touch steers under it. Restart and main menu leave the way the finish screen's buttons do.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflect.h"
#include "engine/core/SceneObject.h"

namespace lurch::game::race {
class GameManager;
struct GameStartParameters;
} // namespace lurch::game::race

namespace lurch::game::settings {

class SettingsMenuView;

class PauseMenuView final : public engine::core::Component {
    LURCH_TYPE(PauseMenuView)
public:
    engine::core::Ref<race::GameManager> gameManager;
    engine::core::Ref<engine::core::SceneObject> stickArea;   // active while the player runs
    engine::core::Ref<engine::core::SceneObject> pauseButton;
    engine::core::Ref<engine::core::SceneObject> pauseScreen; // the backdrop and the panel
    // Empty: the scene's settings panel, wherever it is.
    engine::core::Ref<SettingsMenuView> settingsMenu;

    bool IsPaused() const { return paused; }
    // While the stick is out or the race clock runs with the player up: in the menus and on
    // the end screens there is nothing to pause.
    bool CanPause() const;

    void Pause();
    void Resume();
    void Restart();
    void ToMainMenu();
    void OpenSettings();

    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    SettingsMenuView* Menu() const;
    void Leave(const race::GameStartParameters& parameters);
    void ShowPauseScreen(bool shown);

    bool paused = false;
    bool leaving = false;
};

} // namespace lurch::game::settings
