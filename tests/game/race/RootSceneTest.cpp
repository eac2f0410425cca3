// The game's own scenes, loaded as the program loads them (the scene list, the root scene, a
// location behind the loading screen), headless: what a fresh start shows, the timeline of a
// race start in game time, a level on another street, the reload after a race, a finish, the
// sparkles round a skin just bought, and the music of each screen and street.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/ModuleTypes.h"
#include "app/SceneList.h"
#include "engine/core/ContentRoot.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/ParticleSystem.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/storage/Prefs.h"
#include "game/audio/SoundsManager.h"
#include "game/audio/MusicDuck.h"
#include "game/audio/MusicPlayer.h"
#include "game/audio/StreetMusic.h"
#include "game/character/Player.h"
#include "game/race/GameManager.h"
#include "game/race/LoadingScreen.h"
#include "game/race/LocationManager.h"
#include "game/skins/SkinPreviewView.h"
#include "game/skins/SkinsMenuView.h"
#include "game/tuning/Level.h"
#include "game/tuning/RemoteSettingsValues.h"
#include "game/ui/FinishBottlesView.h"
#include "game/ui/MainMenuView.h"
#include "game/ui/RectTransformLerp.h"
#include "game/ui/ResultTableView.h"
#include "tests/support/TempDir.h"

namespace lurch::game::race::testing {
namespace {

using tuning::RemoteSettingsValues;

class RootSceneTest : public ::testing::Test {
protected:
    static constexpr double FRAME = 1.0 / 60;

    RootSceneTest() {
        engine::core::ContentRoot::Set(LURCH_SOURCE_DIR);
        app::RegisterAllTypes();
        RemoteSettingsValues::ResetClassWide();
        GameManager::GameStartParameters.reset();
        store = engine::storage::KeyValueStore::Open(saveDir.Path()).store;
        engine::storage::Prefs::Attach(store.get());
        app::SceneListResult list = app::SceneList::Read();
        EXPECT_TRUE(list.Ok()) << list.error;
        runtime->Scenes().SetBuildList(std::move(list.scenes));
        sink = engine::core::Log::AddSink([this](const engine::core::LogRecord& r) {
            if (r.level >= engine::core::LogLevel::Warning) complaints += r.message + "\n";
        });
    }
    ~RootSceneTest() override {
        engine::core::Log::RemoveSink(sink);
        physics.reset();
        runtime.reset();
        engine::storage::Prefs::Attach(nullptr);
        RemoteSettingsValues::ResetClassWide();
        GameManager::GameStartParameters.reset();
        engine::core::ContentRoot::Set(std::filesystem::current_path());
    }

    void Frame() { runtime->Frame(FRAME); }
    double GameTime() const { return runtime->GetTime().time; }
    // Frames until `done` holds; false after `limit` real seconds.
    bool Until(const std::function<bool()>& done, double limit = 30) {
        for (int i = 0; i < int(limit / FRAME); ++i) {
            Frame();
            if (done()) return true;
        }
        return false;
    }
    void StartWith(std::optional<GameStartParameters> parameters) {
        GameManager::GameStartParameters = parameters;
        ASSERT_TRUE(runtime->Scenes().LoadScene("0"));
    }
    static GameStartParameters Restart(std::int32_t levelId) {
        GameStartParameters p;
        p.restartLevel = true;
        p.levelToRestart = levelId;
        return p;
    }
    static GameManager& Race() { return *GameManager::Instance(); }
    bool Loaded(const std::string& file) const {
        for (const auto& scene : runtime->Scenes().LoadedScenes())
            if (scene.path.ends_with(file)) return true;
        return false;
    }
    bool ShowRunning() const { return GameManager::Instance() && Race().beginGameCameraShowFinishCo != 0; }
    bool Released() const {
        const engine::core::SceneObject* stick = GameManager::Instance() ? Race().joystickCanvas.Get() : nullptr;
        return stick && stick->ActiveSelf();
    }

    lurch::testing::TempDir saveDir;
    std::unique_ptr<engine::storage::KeyValueStore> store;
    std::unique_ptr<engine::core::Runtime> runtime = std::make_unique<engine::core::Runtime>();
    std::unique_ptr<engine::physics::PhysicsWorld> physics = std::make_unique<engine::physics::PhysicsWorld>(*runtime);
    std::string complaints;
    int sink = 0;
};

TEST_F(RootSceneTest, AFreshStartShowsTheMenuOverTheFirstStreetWithoutComplaint) {
    StartWith(std::nullopt);
    ASSERT_TRUE(Until([] { return GameManager::Instance() && Race().startParametersHandled; }));
    EXPECT_TRUE(Loaded("location_1.json"));
    EXPECT_NEAR(GameTime(), 4, 0.1) << "behind the loading screen's 4 s";
    EXPECT_FALSE(Race().mainMenuView->rects.empty());
    for (const auto& panel : Race().mainMenuView->rects) EXPECT_FALSE(panel->hide) << panel->GetSceneObject().Path();
    EXPECT_FALSE(Released()) << "the stick waits for a race";
    EXPECT_FALSE(Race().respawnPoints.empty()) << "the street handed its respawn points over";
    for (int i = 0; i < 120; ++i) Frame();
    EXPECT_EQ(complaints, "");
}

// The opening show (the finish view, the gates, the swing back) takes 5.5 s of game time, the
// countdown 3 s more; the first countdown ever stops the game for the tap-to-run tutorial.
TEST_F(RootSceneTest, ARestartRunsTheOpeningShowThenTheCountdownThenReleasesTheRunner) {
    StartWith(Restart(1));
    ASSERT_TRUE(Until([&] { return ShowRunning(); }));
    const double show = GameTime();
    EXPECT_NEAR(show, 4, 0.1);
    EXPECT_EQ(Race().currentLevelId, 1);
    ASSERT_TRUE(Until([&] { return Race().playGameTimer; }));
    EXPECT_NEAR(GameTime() - show, 5.5, 0.05);
    const double countdown = GameTime();
    ASSERT_TRUE(Until([&] { return Released(); }));
    EXPECT_NEAR(GameTime() - countdown, 3, 0.05);
    EXPECT_TRUE(Race().tapToRunTutorialViewIsShowed);
    EXPECT_TRUE(store->HasKey(GameManager::TAP_TO_RUN_TUTORIAL_KEY));
    EXPECT_NE(Race().player->GetMovementState(), character::Player::MovementState::Idle) << "he walks off by himself";
    EXPECT_EQ(Race().currentLevel.Id, 1);
    EXPECT_EQ(complaints, "");
}

// A level on another street swaps the street behind a second loading screen.
TEST_F(RootSceneTest, ALevelOnAnotherStreetStartsAfterTheSwap) {
    StartWith(std::nullopt);
    ASSERT_TRUE(Until([] { return GameManager::Instance() && Race().startParametersHandled; }));
    const auto& levels = *RemoteSettingsValues::PARSED_LEVELS;
    const auto other = std::find_if(levels.begin(), levels.end(), [](const tuning::Level& l) { return l.Location == 2; });
    ASSERT_NE(other, levels.end()) << "the level list has a level on the second street";
    const double picked = GameTime();
    ASSERT_TRUE(LocationManager::Instance()->LevelSelected(Race(), *other));
    EXPECT_FALSE(ShowRunning());
    EXPECT_TRUE(Until([] { return LoadingScreen::Instance()->play; }, 0.1)) << "once the old street is gone";
    ASSERT_TRUE(Until([&] { return ShowRunning(); }));
    EXPECT_GE(GameTime() - picked, 4);
    EXPECT_TRUE(Loaded("location_2.json"));
    EXPECT_FALSE(Loaded("location_1.json"));
    EXPECT_EQ(complaints, "");
}

// The finish: the result table ranks and pays, the bottles' next button reloads the root scene
// and the next level starts with the persistent managers still single.
TEST_F(RootSceneTest, AFinishPaysAndTheNextLevelStartsAfterTheReload) {
    StartWith(Restart(1));
    ASSERT_TRUE(Until([&] { return Released(); }));
    GameManager& race = Race();
    race.finishedPlayers.push_back(race.player);
    race.player->Kill();
    race.PlayerFinished();
    ui::ResultTableView& table = *race.resultTableView;
    ASSERT_TRUE(Until([&] { return !table.rects[0]->hide; }, 15));
    EXPECT_EQ(table.playerPlace, 1);
    EXPECT_EQ(store->GetInt("coins", 0), table.rewards[0]);
    EXPECT_EQ(store->GetInt("level_record_1", 0), 3);
    table.Hide();
    ui::FinishBottlesView& bottles = *race.finishBottlesView;
    ASSERT_TRUE(Until([&] { return !bottles.rects[0]->hide; }, 5));
    ASSERT_TRUE(Until([&] { return bottles.nextLevelButtonCanvasGroup->interactable; }, 5));
    bottles.NextLevelButtonClicked();
    ASSERT_TRUE(Until([&] { return ShowRunning(); }));
    EXPECT_EQ(Race().currentLevelId, bottles.nextLevelId);
    EXPECT_NE(&Race(), &race) << "a fresh root scene";
    EXPECT_EQ(runtime->FindObjectsOfType<LocationManager>(true).size(), 1u);
    EXPECT_EQ(runtime->FindObjectsOfType<LoadingScreen>(true).size(), 1u);
    EXPECT_EQ(runtime->FindObjectsOfType<audio::SoundsManager>(true).size(), 1u);
    EXPECT_EQ(complaints, "");
}

// The menu's purchase reaches the scene's sparkle effect: it bursts round the preview model
// while the new skin turns on its stand, and clears itself away.
TEST_F(RootSceneTest, ABoughtSkinSparklesRoundThePreviewAndTheEffectGoesAway) {
    StartWith(std::nullopt);
    ASSERT_TRUE(Until([] { return GameManager::Instance() && Race().startParametersHandled; }));
    store->SetInt(skins::SkinsMenuView::COINS_KEY, 100000);
    const auto menus = runtime->FindObjectsOfType<skins::SkinsMenuView>(true);
    ASSERT_EQ(menus.size(), 1u);
    skins::SkinsMenuView& menu = *menus[0];
    const engine::core::Transform* model = runtime->Find("Skins")->GetTransform().Find("Preview/Model");
    ASSERT_NE(model, nullptr);

    auto sparklesNearModel = [&] { // whole effects, not their child systems
        int alive = 0;
        for (engine::render::ParticleSystem* system : runtime->FindObjectsOfType<engine::render::ParticleSystem>(false))
            if (!system->GetTransform().Parent() && system->IsAlive() &&
                glm::distance(system->GetTransform().Position(), model->Position()) < 2.5f)
                ++alive;
        return alive;
    };
    menu.Show();
    ASSERT_TRUE(Until([&] { return menu.unlockRandomButton->interactable; }, 1));
    EXPECT_EQ(sparklesNearModel(), 0);
    menu.UnlockRandomSkin();
    EXPECT_TRUE(menu.skinPreviewView->IsShown());
    EXPECT_TRUE(Until([&] { return sparklesNearModel() > 0; }, 0.5)) << "soon after the purchase";
    EXPECT_TRUE(Until([&] { return sparklesNearModel() >= 2; }, 1.5)) << "the second burst, higher up";
    EXPECT_TRUE(Until([&] { return sparklesNearModel() == 0; }, 6)) << "finished effects remove themselves";
    EXPECT_EQ(complaints, "");
}

// The music as the scenes wire it: the menu's tune over the first street, each street's own tune
// once a race on it begins, one player through every load, and the stings turning it down.
TEST_F(RootSceneTest, TheMenuAndEachStreetHaveTheirOwnTuneAndTheStingsTurnItDown) {
    StartWith(std::nullopt);
    ASSERT_TRUE(Until([] { return GameManager::Instance() && Race().startParametersHandled; }));
    audio::MusicPlayer* music = audio::MusicPlayer::Instance();
    ASSERT_NE(music, nullptr);
    Frame();
    EXPECT_EQ(music->Tune().Name(), "synth:tune-saloon");
    ASSERT_NE(audio::StreetMusic::Current(), nullptr);
    EXPECT_EQ(audio::StreetMusic::Current()->tune.Name(), "synth:tune-oompah") << "the first street's, not yet played";

    const auto& levels = *RemoteSettingsValues::PARSED_LEVELS;
    for (const auto& [location, tune] : {std::pair{2, "synth:tune-shanty"}, std::pair{3, "synth:tune-swing"}}) {
        SCOPED_TRACE(tune);
        const auto level = std::find_if(levels.begin(), levels.end(), [&](const tuning::Level& l) { return l.Location == location; });
        ASSERT_NE(level, levels.end());
        ASSERT_TRUE(LocationManager::Instance()->LevelSelected(Race(), *level));
        ASSERT_TRUE(Until([&] { return ShowRunning() && Loaded("location_" + std::to_string(location) + ".json"); }));
        Frame(); // the street's objects wake at the end of the frame its load completes in
        EXPECT_EQ(music->Tune().Name(), tune);
    }
    EXPECT_EQ(audio::MusicPlayer::Instance(), music);
    EXPECT_EQ(runtime->FindObjectsOfType<audio::MusicPlayer>(true).size(), 1u);

    std::vector<std::string> stings;
    for (const audio::MusicDuck* duck : runtime->FindObjectsOfType<audio::MusicDuck>(true))
        stings.push_back(duck->source ? duck->source->clip.Name() : "(no source)");
    std::sort(stings.begin(), stings.end());
    EXPECT_EQ(stings, (std::vector<std::string>{"synth:finish", "synth:wasted"}));

    for (int i = 0; i < 120; ++i) Frame();
    EXPECT_EQ(music->Duck(), 1);
    Race().PlayerKilled();
    EXPECT_TRUE(Until([&] { return music->Duck() == music->duckVolume; }, 0.5)) << "down under the wasted sting";
    EXPECT_TRUE(Until([&] { return music->Duck() == 1; }, 4)) << "and back up after it";
    EXPECT_EQ(complaints, "");
}

} // namespace
} // namespace lurch::game::race::testing
