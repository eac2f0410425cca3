#pragma once
// The main menu of the fixture scene (tests/game/ui/fixtures), loaded from its files with a
// level list and stored records, for the menu tests and the check pictures.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/ContentRoot.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiTypes.h"
#include "game/race/Bottles.h"
#include "game/race/RaceTypes.h"
#include "game/tuning/RemoteSettingsValues.h"
#include "game/ui/MainMenuView.h"
#include "game/ui/UiTypes.h"
#include "game/audio/AudioTypes.h"
#include "tests/support/TempDir.h"

namespace lurch::game::ui::test {

class MenuSceneFixture : public ::testing::Test {
protected:
    static constexpr double FRAME = 1.0 / 60;

    MenuSceneFixture() {
        engine::ui::RegisterUiTypes();
        race::RegisterRaceTypes();
        RegisterUiTypes();
        audio::RegisterAudioTypes(); // the buttons click through the template's link
        engine::core::ContentRoot::Set(LURCH_SOURCE_DIR);
        engine::storage::Prefs::Attach(save.store.get());
        tuning::RemoteSettingsValues::ResetClassWide();
        // What the renderer does each frame: the layout, so positions read are this frame's.
        runtime.AddStageHook(engine::core::FrameStage::Render, [this] { ui.UpdateLayout(); });
    }
    ~MenuSceneFixture() override {
        tuning::RemoteSettingsValues::ResetClassWide();
        engine::storage::Prefs::Attach(nullptr);
        engine::core::ContentRoot::Set(std::filesystem::current_path());
    }

    // Records are level id and bottles won.
    static void Store(const std::vector<std::pair<int, int>>& records) {
        for (auto [id, bottles] : records) engine::storage::Prefs::SetInt(race::Bottles::LevelRecordKey(id), bottles);
    }
    static void Publish(std::vector<tuning::Level> levels) {
        tuning::RemoteSettingsValues::PARSED_LEVELS = std::make_shared<std::vector<tuning::Level>>(std::move(levels));
    }

    MainMenuView& LoadMenu() {
        engine::core::SceneResult loaded = runtime.Scenes().LoadScene("tests/game/ui/fixtures/main_menu_scene.json");
        EXPECT_TRUE(loaded) << loaded.error;
        MainMenuView* view = runtime.FindObjectOfType<MainMenuView>();
        EXPECT_TRUE(view);
        return *view;
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) runtime.Frame(FRAME);
    }

    lurch::testing::TempDir saveDir;
    engine::storage::OpenResult save = engine::storage::KeyValueStore::Open(saveDir.Path());
    engine::core::Runtime runtime;
    engine::ui::UiSystem ui{runtime};
};

} // namespace lurch::game::ui::test
