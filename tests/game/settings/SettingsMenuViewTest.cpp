// The settings panel's buttons: each press steps one choice within its range, stores it and
// puts it in force (the mixer, the renderer's preset, the stick, the comfort choices).
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Runtime.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/RenderQuality.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Text.h"
#include "game/entities/joystick/Joystick.h"
#include "game/settings/Comfort.h"
#include "game/settings/PlayerSettings.h"
#include "game/settings/SettingsKeeper.h"
#include "game/settings/SettingsMenuView.h"

namespace lurch::game::settings {
namespace {

using engine::render::RenderQuality;
using engine::storage::KeyValueStore;
using engine::storage::Prefs;
using entities::joystick::StickSide;
using S = PlayerSettings;

// A press runs from the view to the keeper, and from there to the store and to whatever the choice
// governs: mixer, renderer, joystick or Comfort. The members are public because the checks in the
// table reach them through a SettingsMenuTest&, which protected access would refuse even inside a
// derived test.
class SettingsMenuTest : public ::testing::Test {
public:
    SettingsMenuTest() {
        // The store is attached before the keeper is made, so that the keeper reads this save and
        // not one left from elsewhere.
        Prefs::Attach(store.get());
        runtime.BeginBatch();
        stick = &runtime.CreateObject("Stick").AddComponent<entities::joystick::Joystick>();
        keeper = &runtime.CreateObject("Settings").AddComponent<SettingsKeeper>();
        // Set while the batch is open, so the keeper already has its joystick when it wakes.
        keeper->joystick = stick;
        engine::core::SceneObject& panel = runtime.CreateObject("Settings Menu");
        menu = &panel.AddComponent<SettingsMenuView>();
        // Only the master volume's text is wired up; the presses on the other choices run without
        // a text of their own.
        masterText = &runtime.CreateObject("Master", &panel.GetTransform()).AddComponent<engine::ui::Text>();
        menu->masterVolumeText = masterText;
        runtime.EndBatch();
    }
    // Detaches the store before it is destroyed and puts the shared comfort choices back for the
    // next test.
    ~SettingsMenuTest() override {
        Prefs::Attach(nullptr);
        Comfort::SetSwayScale(1);
        Comfort::SetReduceFlashing(false);
    }

    std::unique_ptr<KeyValueStore> store = KeyValueStore::Open("").store;
    engine::core::Runtime runtime;
    // Built from the runtime, so it has to be declared after it; it is also destroyed first.
    engine::render::NullRenderer renderer{runtime};
    entities::joystick::Joystick* stick = nullptr;
    SettingsKeeper* keeper = nullptr;
    SettingsMenuView* menu = nullptr;
    engine::ui::Text* masterText = nullptr;
};

TEST_F(SettingsMenuTest, EachPressStepsOneChoiceStoresItAndPutsItInForce) {
    // A press calls what a button would call. The check then looks at both ends, the stored value
    // and the thing it governs, where the case has one to look at.
    struct Case {
        const char* what;
        std::function<void(SettingsMenuView&)> press;
        std::function<bool(SettingsMenuTest&)> inForce;
    };
    // A volume step is 10 points, so one press down from 100 stores 90, and two presses up stay at
    // 100. Twelve steps down would take the sway from 100 to -20, and it must stop at 0. That case
    // reads with a fallback of -1, so a key that was never written does not pass for 0.
    const Case cases[] = {
        {"master down", [](SettingsMenuView& m) { m.StepMasterVolume(-1); },
         [](SettingsMenuTest& t) {
             // The volume is compared exactly, so the mixer has to hold the very float 0.9f and
             // not just one close to it.
             return t.store->GetInt(S::MASTER_VOLUME_KEY, 0) == 90 && t.masterText->text == "90 %" &&
                    engine::audio::AudioSystem::For(t.runtime).Mixer().MasterVolume() == 0.9f;
         }},
        {"master up past full", [](SettingsMenuView& m) { m.StepMasterVolume(1), m.StepMasterVolume(1); },
         [](SettingsMenuTest& t) { return t.store->GetInt(S::MASTER_VOLUME_KEY, 0) == 100; }},
        {"music down", [](SettingsMenuView& m) { m.StepMusicVolume(-1); },
         [](SettingsMenuTest& t) { return t.store->GetInt(S::MUSIC_VOLUME_KEY, 0) == 90; }},
        {"graphics round to the next preset", [](SettingsMenuView& m) { m.StepGraphicsQuality(1); },
         [](SettingsMenuTest& t) {
             // No preset is named here: any known one but the default will do, so the order of the
             // presets may change. The name is looked up before the result is dereferenced, as an
             // unknown name has no preset.
             const std::string name = t.store->GetString(S::GRAPHICS_QUALITY_KEY, "");
             return name != RenderQuality::DEFAULT_PRESET && RenderQuality::Preset(name) &&
                    t.renderer.Quality() == *RenderQuality::Preset(name);
         }},
        {"stick to the right", [](SettingsMenuView& m) { m.StepStickSide(1); },
         [](SettingsMenuTest& t) {
             // One step forward from Anywhere, the default side, is Right.
             return t.store->GetString(S::STICK_SIDE_KEY, "") == "right" && t.stick->side == StickSide::Right;
         }},
        {"fixed stick", [](SettingsMenuView& m) { m.ToggleFixedStick(); },
         [](SettingsMenuTest& t) { return t.store->GetInt(S::FIXED_STICK_KEY, 0) == 1 && t.stick->fixedBase; }},
        {"sway to zero", [](SettingsMenuView& m) { for (int i = 0; i < 12; ++i) m.StepSwayIntensity(-1); },
         [](SettingsMenuTest& t) { return t.store->GetInt(S::SWAY_INTENSITY_KEY, -1) == 0 && Comfort::SwayScale() == 0; }},
        {"reduce flashing", [](SettingsMenuView& m) { m.ToggleReduceFlashing(); },
         [](SettingsMenuTest& t) { return t.store->GetInt(S::REDUCE_FLASHING_KEY, 0) == 1 && Comfort::ReduceFlashing(); }},
    };
    for (const Case& c : cases) {
        // Back to the defaults before each press, so that steps do not add up from case to case
        // and each expected number can be counted from the same start.
        keeper->Change(S::Defaults());
        c.press(*menu);
        EXPECT_TRUE(c.inForce(*this)) << c.what;
    }
}

TEST_F(SettingsMenuTest, TheStickSideGoesRoundBothWays) {
    // Steps back from Anywhere: Left, then Right, then Anywhere again. Three presses make the full
    // round, so the wrap at the end is covered too.
    const StickSide left[] = {StickSide::Left, StickSide::Right, StickSide::Anywhere};
    for (StickSide expected : left) {
        menu->StepStickSide(-1);
        EXPECT_EQ(keeper->Current().stickSide, expected);
    }
}

} // namespace
} // namespace lurch::game::settings
