#pragma once
// The end of a race in small: a race controller with named runners, a save on disk (so "written
// at once" can be checked), an analytics client that keeps what it is told, and the parts of the
// finish screens (panels, texts, the result table with its real row template).
#include <memory>
#include <string>
#include <vector>

#include "engine/core/ContentRoot.h"
#include "engine/core/Log.h"
#include "engine/core/TemplateRef.h"
#include "engine/services/Analytics.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/storage/Prefs.h"
#include "engine/core/Template.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "engine/ui/UiTypes.h"
#include "game/character/Player.h"
#include "game/race/GameManager.h"
#include "game/tuning/RemoteSettingsValues.h"
#include "game/ui/RectTransformLerp.h"
#include "game/ui/ResultTableView.h"
#include "game/ui/UIResultItem.h"
#include "tests/game/ui/ScreenFixture.h"
#include "tests/support/TempDir.h"

namespace lurch::game::ui::test {

using character::Player;
using engine::storage::Prefs;

// Keeps every event it is given, in order.
class RecordingAnalytics final : public engine::services::Analytics {
public:
    struct Event {
        std::string name;
        engine::services::AnalyticsParams params;
        bool sentRightAfter = false;
    };
    void ReportEvent(std::string_view name, const engine::services::AnalyticsParams& params) override {
        events.push_back({std::string(name), params, false});
    }
    void SendBuffer() override {
        if (!events.empty()) events.back().sentRightAfter = true;
    }
    std::vector<Event> events;
};

class RaceEndFixture : public ScreenFixture {
protected:
    static constexpr const char* ROW_TEMPLATE = "content/templates/ui/result_item.json";

    RaceEndFixture() {
        engine::core::ContentRoot::Set(LURCH_SOURCE_DIR);
        engine::ui::RegisterUiTypes();
        engine::core::TypeRegistry::Global().Register<UIResultItem>();
        store = engine::storage::KeyValueStore::Open(saveDir.Path()).store;
        Prefs::Attach(store.get());
        tuning::RemoteSettingsValues::PARSED_LEVELS.reset();
        race::GameManager::GameStartParameters.reset();
        race = &runtime.CreateObject("GameManager").AddComponent<race::GameManager>();
    }
    ~RaceEndFixture() override {
        Prefs::Attach(nullptr);
        tuning::RemoteSettingsValues::PARSED_LEVELS.reset();
        race::GameManager::GameStartParameters.reset();
        engine::core::ContentRoot::Set(std::filesystem::current_path());
    }

    // A runner that only carries its name: its own frame step stays off.
    Player& Runner(const std::string& name, bool isPlayer = false) {
        Player& runner = runtime.CreateObject(name).AddComponent<Player>();
        runner.SetEnabled(false);
        runner.playerName = name;
        runner.isPlayer = isPlayer;
        race->allPlayers.push_back(&runner);
        return runner;
    }
    // A panel with a shown and a hidden layout that moves in a fifth of a second.
    RectTransformLerp& Panel(const std::string& name) {
        runtime.BeginBatch();
        SceneObject& shown = Element(name + " Shown");
        SceneObject& hidden = Element(name + " Hidden", {{0.5f, -1}, {0.5f, -1}});
        SceneObject& panel = Element(name, {{0.5f, -1}, {0.5f, -1}});
        RectTransformLerp& lerp = panel.AddComponent<RectTransformLerp>();
        lerp.rectTransform = &Rect(panel);
        lerp.showPos = &Rect(shown);
        lerp.hidePos = &Rect(hidden);
        lerp.showTime = lerp.hideTime = 0.2f;
        lerp.hide = true;
        runtime.EndBatch();
        return lerp;
    }
    engine::ui::Text& Label(const std::string& name, const std::string& text = "") {
        engine::ui::Text& label = Element(name).AddComponent<engine::ui::Text>();
        label.text = text;
        return label;
    }

    // The table of the scene: rows from the real template in a scroll view four rows high.
    ResultTableView& Table(std::vector<int> rewards) {
        SceneObject& viewport = Element("Viewport", {Vec2(0.5f), Vec2(0.5f), Vec2(0.5f), Vec2(0.0f), Vec2(800, 440)});
        SceneObject& content = Element("Content", {Vec2(0, 1), Vec2(1, 1), Vec2(0.5f, 1), Vec2(0.0f), Vec2(0.0f)}, &viewport);
        auto& stack = content.AddComponent<engine::ui::VerticalLayoutGroup>();
        stack.spacing = 12;
        stack.childControlWidth = true;
        stack.childForceExpandWidth = true;
        content.AddComponent<engine::ui::ContentSizeFitter>().verticalFit = engine::ui::FitMode::PreferredSize;
        auto& scroll = viewport.AddComponent<engine::ui::ScrollRect>();
        scroll.content = &Rect(content);

        runtime.BeginBatch();
        SceneObject& object = runtime.CreateObject("Result Table");
        ResultTableView& view = object.AddComponent<ResultTableView>();
        view.gameManager = race;
        view.rewards = std::move(rewards);
        std::string error;
        view.itemPrefab = engine::core::TemplateRef(engine::core::Template::Load(ROW_TEMPLATE, error));
        EXPECT_EQ(error, "");
        view.scrollRect = &scroll;
        view.itemsContainer = &Rect(content);
        view.coinsText = &Label("Coins");
        view.buttonX2 = &Element("X2");
        view.rects = {&Panel("Table Panel")};
        runtime.EndBatch();
        race->resultTableView = &view;
        return view;
    }

    // The rows as shown: place text, name, and whether the icon is the player's red one.
    struct Row {
        std::string place, name;
        bool red;
        bool operator==(const Row&) const = default;
    };
    static std::vector<Row> Rows(const ResultTableView& view) {
        std::vector<Row> rows;
        for (engine::core::Transform* child : view.itemsContainer->GetTransform().Children()) {
            const UIResultItem* item = child->GetSceneObject().GetComponent<UIResultItem>();
            if (!item) continue;
            rows.push_back({item->placeNumberText->text, item->playerNameText->text,
                            item->placeImage->sprite == item->redIcon});
        }
        return rows;
    }

    int Coins() const { return Prefs::GetInt("coins", 0); }
    static std::vector<std::string> Errors(const engine::core::LogCapture& log) {
        return log.Messages(engine::core::LogLevel::Error);
    }

    lurch::testing::TempDir saveDir;
    std::unique_ptr<engine::storage::KeyValueStore> store;
    RecordingAnalytics analytics;
    race::GameManager* race = nullptr;
};

} // namespace lurch::game::ui::test
