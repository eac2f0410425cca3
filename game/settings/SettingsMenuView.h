#pragma once
// The settings panel, from the main menu and from the pause panel: each line shows a choice
// and steps it with the buttons beside it; every step is stored and in force at once (the
// SettingsKeeper's Change). The panel also opens the progress backup.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflect.h"
#include "engine/ui/Text.h"

namespace lurch::game::ui {
class RectTransformLerp;
}

namespace lurch::game::settings {

class BackupCodeView;
struct PlayerSettings;

class SettingsMenuView final : public engine::core::Component {
    LURCH_TYPE(SettingsMenuView)
public:
    // Volumes and sway move by this many percent a press.
    static constexpr int PERCENT_STEP = 10;

    engine::core::Ref<ui::RectTransformLerp> panel;
    engine::core::Ref<engine::ui::Text> masterVolumeText;
    engine::core::Ref<engine::ui::Text> musicVolumeText;
    engine::core::Ref<engine::ui::Text> effectsVolumeText;
    engine::core::Ref<engine::ui::Text> graphicsQualityText;
    engine::core::Ref<engine::ui::Text> stickSideText;
    engine::core::Ref<engine::ui::Text> fixedStickText;
    engine::core::Ref<engine::ui::Text> swayIntensityText;
    engine::core::Ref<engine::ui::Text> reduceFlashingText;
    engine::core::Ref<BackupCodeView> backupView;

    // The panel of the current runtime's scene, or null.
    static SettingsMenuView* Instance();

    bool IsShown() const { return shown; }
    void Show();
    void Hide();
    // The texts as the current settings read.
    void Refresh();

    void StepMasterVolume(int direction);
    void StepMusicVolume(int direction);
    void StepEffectsVolume(int direction);
    void StepGraphicsQuality(int direction);
    void StepStickSide(int direction);
    void ToggleFixedStick();
    void StepSwayIntensity(int direction);
    void ToggleReduceFlashing();
    void OpenBackup();

    // One step back: the backup's confirmation or the backup, else the panel itself.
    void Back();
    // Escape steps back here from the main menu; in a paused race the pause panel hears it
    // and passes it on, so one press never closes two things.
    void Update() override;
    void Awake() override;
    void OnDestroy() override;

private:
    template <class Edit> void ChangeWith(Edit edit);

    bool shown = false;
};

// "80 %", "HIGH", "LEFT", "ON": what a line shows.
std::string PercentText(int percent);
std::string OnOffText(bool on);

} // namespace lurch::game::settings
