#pragma once
// A race controller built in code the way the root scene builds it (fields set before Awake),
// with the screens it drives reduced to their panels, a save in a throw-away folder, clean
// tuning lists and an analytics client that keeps what it is told.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/ContentRoot.h"
#include "engine/core/Runtime.h"
#include "engine/services/Analytics.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/storage/Prefs.h"
#include "game/character/Player.h"
#include "game/race/GameManager.h"
#include "game/race/Levels.h"
#include "game/tuning/RemoteSettingsValues.h"
#include "game/ui/DrunkStrengthPanel.h"
#include "game/ui/MainMenuView.h"
#include "game/ui/RectTransformLerp.h"
#include "tests/support/TempDir.h"

namespace lurch::game::race::testing {

using engine::core::SceneObject;
using engine::core::Vec3;
using tuning::RemoteSettingsValues;

class RecordingAnalytics final : public engine::services::Analytics {
public:
    struct Event {
        std::string name;
        engine::services::AnalyticsParams params;
        bool sent = false;
    };
    void ReportEvent(std::string_view name, const engine::services::AnalyticsParams& params) override {
        events.push_back({std::string(name), params});
    }
    void SendBuffer() override {
        if (!events.empty()) events.back().sent = true;
    }
    std::vector<Event> events;
};

class RaceFixture : public ::testing::Test {
protected:
    // A power of two, so the clocks add up exactly.
    static constexpr double FRAME = 1.0 / 16;

    RaceFixture() {
        engine::core::ContentRoot::Set(LURCH_SOURCE_DIR);
        OpenSave();
        RemoteSettingsValues::ResetClassWide();
        GameManager::GameStartParameters.reset();
        Levels::PANEL_SPRITES.clear();
    }
    ~RaceFixture() override {
        engine::storage::Prefs::Attach(nullptr);
        RemoteSettingsValues::ResetClassWide();
        GameManager::GameStartParameters.reset();
        Levels::PANEL_SPRITES.clear();
        engine::core::ContentRoot::Set(std::filesystem::current_path());
    }

    // (Re)opens the save from its folder, as the next run of the game would.
    void OpenSave() {
        engine::storage::Prefs::Attach(nullptr);
        store = engine::storage::KeyValueStore::Open(saveDir.Path()).store;
        engine::storage::Prefs::Attach(store.get());
    }

    SceneObject& Object(const std::string& name, const Vec3& position = Vec3(0)) {
        SceneObject& o = runtime.CreateObject(name);
        o.GetTransform().SetPosition(position);
        return o;
    }
    template <class T> T& Add(SceneObject& object, const std::function<void(T&)>& setup = {}) {
        runtime.BeginBatch();
        T& component = object.AddComponent<T>();
        if (setup) setup(component);
        runtime.EndBatch();
        return component;
    }
    // A panel without a layout: enough to see whether it was last told to show or to hide.
    ui::RectTransformLerp& Panel(const std::string& name) {
        return Add<ui::RectTransformLerp>(Object(name), [](ui::RectTransformLerp& p) { p.hide = true; });
    }
    static bool Shown(const ui::RectTransformLerp& panel) { return !panel.hide; }

    // The race controller with a menu, the level label, the strength bar and the stick's canvas.
    GameManager& MakeRace(const std::function<void(GameManager&)>& setup = {}) {
        menuPanel = &Panel("Menu Panel");
        levelListPanel = &Panel("Level List");
        menu = &Add<ui::MainMenuView>(Object("Main Menu"), [&](ui::MainMenuView& m) {
            m.rects = {menuPanel};
            m.selectLevelPanel = levelListPanel;
            m.levelsParsed = true;
            m.levelsItemsCreated = true; // the list itself is the menu's business
        });
        levelLabel = &Panel("Level Label");
        strengthPanel = &Panel("Strength Panel");
        strength = &Add<ui::DrunkStrengthPanel>(Object("Strength"), [&](ui::DrunkStrengthPanel& s) { s.rect = strengthPanel; });
        stickCanvas = &Object("Joystick Canvas");
        stickCanvas->SetActive(false);
        GameManager& race = Add<GameManager>(Object("GameManager"), [&](GameManager& g) {
            g.mainMenuView = menu;
            g.currentLevelRect = levelLabel;
            g.drunkStrengthPanel = strength;
            g.joystickCanvas = stickCanvas;
            if (setup) setup(g);
        });
        Frame(); // Start
        return race;
    }

    void Frame(double dt = FRAME) {
        runtime.Frame(dt);
        realClock += dt;
    }
    void Seconds(double seconds, double dt = FRAME) {
        for (int i = 0, n = int(seconds / dt + 0.5); i < n; ++i) Frame(dt);
    }
    // Frames until `done` holds; the real seconds that took, or -1 after `limit`.
    double RealSecondsUntil(const std::function<bool()>& done, double limit = 30, double dt = FRAME) {
        for (int i = 1; i <= int(limit / dt); ++i) {
            Frame(dt);
            if (done()) return i * dt;
        }
        return -1;
    }

    static void SetLevels(std::vector<tuning::Level> levels) {
        RemoteSettingsValues::PARSED_LEVELS = std::make_shared<std::vector<tuning::Level>>(std::move(levels));
    }

    double realClock = 0; // real seconds run through Frame
    lurch::testing::TempDir saveDir;
    std::unique_ptr<engine::storage::KeyValueStore> store;
    RecordingAnalytics analytics;
    engine::core::Runtime runtime;
    ui::RectTransformLerp* menuPanel = nullptr;
    ui::RectTransformLerp* levelListPanel = nullptr;
    ui::MainMenuView* menu = nullptr;
    ui::RectTransformLerp* levelLabel = nullptr;
    ui::RectTransformLerp* strengthPanel = nullptr;
    ui::DrunkStrengthPanel* strength = nullptr;
    SceneObject* stickCanvas = nullptr;
};

} // namespace lurch::game::race::testing
