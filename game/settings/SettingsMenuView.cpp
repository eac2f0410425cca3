/*
 * Turns button presses into edits of the player's settings and shows the result as text. Each step
 * or toggle hands a small edit to ChangeWith, which applies it to a copy of the keeper's settings,
 * passes the copy to the keeper's Change and then refreshes every line. The panel holds no
 * settings of its own, only whether it is shown, so the texts follow what the keeper holds. Escape
 * and Back close the backup view before the panel.
 */
#include "game/settings/SettingsMenuView.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include "engine/input/Input.h"
#include "engine/render/RenderQuality.h"
#include "game/race/TimeManager.h"
#include "game/settings/BackupCodeView.h"
#include "game/settings/PlayerSettings.h"
#include "game/settings/SettingsKeeper.h"
#include "game/ui/RectTransformLerp.h"

namespace lurch::game::settings {

using entities::joystick::StickSide;

namespace {

// Any negative direction steps down and everything else, zero included, steps up. The clamp stops
// at the ends: 95 goes up to 100, not 105, and from there down to 90.
int Step(int percent, int direction) {
    return std::clamp(percent + (direction < 0 ? -1 : 1) * SettingsMenuView::PERCENT_STEP, 0, PlayerSettings::MAX_PERCENT);
}

// Round the list both ways: every choice is two presses or fewer from any other.
int Cycle(int index, int count, int direction) { return ((index + (direction < 0 ? -1 : 1)) % count + count) % count; }

// The cast to unsigned char matters: toupper is undefined for negative values, which a plain char
// can hold for bytes outside ASCII.
std::string Upper(std::string text) {
    for (char& c : text) c = char(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

// A text the scene left unset is skipped, so a panel may lack some of its lines.
void Put(engine::ui::Text* text, const std::string& value) {
    if (text) text->text = value;
}

engine::core::Ref<SettingsMenuView>& Latest() {
    static engine::core::Ref<SettingsMenuView> latest;
    return latest;
}

} // namespace

SettingsMenuView* SettingsMenuView::Instance() { return Latest().Get(); }

void SettingsMenuView::Awake() { Latest().Reset(this); }

void SettingsMenuView::OnDestroy() {
    // Cleared only while it still names this panel, so one that woke later stays registered.
    if (Latest().Get() == this) Latest().Reset();
}

std::string PercentText(int percent) { return std::to_string(percent) + " %"; }

std::string OnOffText(bool on) { return on ? "ON" : "OFF"; }

void SettingsMenuView::Describe(engine::core::TypeBuilder<SettingsMenuView>& t) {
    t.Field("panel", &SettingsMenuView::panel)
        .Field("masterVolumeText", &SettingsMenuView::masterVolumeText)
        .Field("musicVolumeText", &SettingsMenuView::musicVolumeText)
        .Field("effectsVolumeText", &SettingsMenuView::effectsVolumeText)
        .Field("graphicsQualityText", &SettingsMenuView::graphicsQualityText)
        .Field("stickSideText", &SettingsMenuView::stickSideText)
        .Field("fixedStickText", &SettingsMenuView::fixedStickText)
        .Field("swayIntensityText", &SettingsMenuView::swayIntensityText)
        .Field("reduceFlashingText", &SettingsMenuView::reduceFlashingText)
        .Field("backupView", &SettingsMenuView::backupView)
        .Method("Show", &SettingsMenuView::Show)
        .Method("Hide", &SettingsMenuView::Hide)
        .Method("Back", &SettingsMenuView::Back)
        .Method("StepMasterVolume", &SettingsMenuView::StepMasterVolume)
        .Method("StepMusicVolume", &SettingsMenuView::StepMusicVolume)
        .Method("StepEffectsVolume", &SettingsMenuView::StepEffectsVolume)
        .Method("StepGraphicsQuality", &SettingsMenuView::StepGraphicsQuality)
        .Method("StepStickSide", &SettingsMenuView::StepStickSide)
        .Method("ToggleFixedStick", &SettingsMenuView::ToggleFixedStick)
        .Method("StepSwayIntensity", &SettingsMenuView::StepSwayIntensity)
        .Method("ToggleReduceFlashing", &SettingsMenuView::ToggleReduceFlashing)
        .Method("OpenBackup", &SettingsMenuView::OpenBackup);
}

void SettingsMenuView::Show() {
    shown = true;
    // The texts are refreshed before the panel comes in, since the settings may have changed while
    // it was hidden.
    Refresh();
    if (ui::RectTransformLerp* lerp = panel.Get()) lerp->Show();
}

void SettingsMenuView::Hide() {
    shown = false;
    // The backup closes along with the panel; otherwise it would stay open with its panel gone.
    if (BackupCodeView* backup = backupView.Get(); backup && backup->IsShown()) backup->Hide();
    if (ui::RectTransformLerp* lerp = panel.Get()) lerp->Hide();
}

void SettingsMenuView::Back() {
    // The backup view decides what its own step back means, and the panel stays open under it.
    // Only when no backup is shown does the step close the panel.
    if (BackupCodeView* backup = backupView.Get(); backup && backup->IsShown())
        backup->Back();
    else
        Hide();
}

void SettingsMenuView::Update() {
    // Three conditions in turn: a hidden panel ignores the key, and so does a shown one while the
    // game is paused, because there the step back arrives through a call to Back.
    if (shown && !race::TimeManager::IsPaused() && engine::input::Input::GetKeyDown(engine::input::Key::Escape)) Back();
}

void SettingsMenuView::Refresh() {
    const SettingsKeeper* keeper = SettingsKeeper::Instance();
    // Without a keeper in the scene the lines show the defaults, though the buttons then change
    // nothing.
    const PlayerSettings s = keeper ? keeper->Current() : PlayerSettings::Defaults();
    Put(masterVolumeText.Get(), PercentText(s.masterVolume));
    Put(musicVolumeText.Get(), PercentText(s.musicVolume));
    Put(effectsVolumeText.Get(), PercentText(s.effectsVolume));
    Put(graphicsQualityText.Get(), Upper(s.graphicsQuality));
    Put(stickSideText.Get(), Upper(StickSideName(s.stickSide)));
    Put(fixedStickText.Get(), OnOffText(s.fixedStick));
    Put(swayIntensityText.Get(), PercentText(s.swayIntensity));
    Put(reduceFlashingText.Get(), OnOffText(s.reduceFlashing));
}

// Runs one edit through the keeper: copy, edit, Change, Refresh. The copy keeps the keeper's own
// settings untouched until Change, which has to compare old and new to notice a picked preset.
// Refresh comes last and reads the keeper again, so the lines show the clamped values. Without a
// keeper it does nothing.
template <class Edit> void SettingsMenuView::ChangeWith(Edit edit) {
    SettingsKeeper* keeper = SettingsKeeper::Instance();
    if (!keeper) return;
    PlayerSettings next = keeper->Current();
    edit(next);
    keeper->Change(next);
    Refresh();
}

void SettingsMenuView::StepMasterVolume(int direction) {
    ChangeWith([direction](PlayerSettings& s) { s.masterVolume = Step(s.masterVolume, direction); });
}

void SettingsMenuView::StepMusicVolume(int direction) {
    ChangeWith([direction](PlayerSettings& s) { s.musicVolume = Step(s.musicVolume, direction); });
}

void SettingsMenuView::StepEffectsVolume(int direction) {
    ChangeWith([direction](PlayerSettings& s) { s.effectsVolume = Step(s.effectsVolume, direction); });
}

void SettingsMenuView::StepGraphicsQuality(int direction) {
    ChangeWith([direction](PlayerSettings& s) {
        const std::vector<std::string>& names = engine::render::RenderQuality::PresetNames();
        // Cycle takes a remainder by the count, so an empty list must not reach it. The settings
        // then go on to the keeper unedited.
        if (names.empty()) return;
        const auto at = std::find(names.begin(), names.end(), s.graphicsQuality);
        // A name not in the list counts as the first preset, so with three presets a press up
        // leads to the second and a press down to the last.
        const int index = at == names.end() ? 0 : int(at - names.begin());
        s.graphicsQuality = names[std::size_t(Cycle(index, int(names.size()), direction))];
    });
}

void SettingsMenuView::StepStickSide(int direction) {
    ChangeWith([direction](PlayerSettings& s) {
        // Shown in the order a player reads them: left, anywhere, right.
        constexpr StickSide ORDER[] = {StickSide::Left, StickSide::Anywhere, StickSide::Right};
        const auto at = std::find(std::begin(ORDER), std::end(ORDER), s.stickSide);
        // A side missing from ORDER counts as the middle entry, Anywhere.
        const int index = at == std::end(ORDER) ? 1 : int(at - std::begin(ORDER));
        // The 3 must match the length of ORDER. Down from Left: (0 - 1) % 3 is -1, plus 3 is 2, so
        // the choice wraps to Right. Up from Right: 3 % 3 is 0, which is Left.
        s.stickSide = ORDER[Cycle(index, 3, direction)];
    });
}

void SettingsMenuView::ToggleFixedStick() {
    ChangeWith([](PlayerSettings& s) { s.fixedStick = !s.fixedStick; });
}

void SettingsMenuView::StepSwayIntensity(int direction) {
    ChangeWith([direction](PlayerSettings& s) { s.swayIntensity = Step(s.swayIntensity, direction); });
}

void SettingsMenuView::ToggleReduceFlashing() {
    ChangeWith([](PlayerSettings& s) { s.reduceFlashing = !s.reduceFlashing; });
}

void SettingsMenuView::OpenBackup() {
    if (BackupCodeView* backup = backupView.Get()) backup->Show();
}

} // namespace lurch::game::settings
