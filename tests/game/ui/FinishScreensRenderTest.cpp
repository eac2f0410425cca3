// The end-of-race screens drawn for real, off-screen, at a desktop window and a phone held both
// ways: the wasted countdown, the result table with the player's row, then (through the scene's
// own wiring of the panel events) the bottles view with two bottles filled. The pictures are kept in the build
// folder to be looked at; the checks read a few pixels where the code put things.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "app/ModuleTypes.h"
#include "engine/core/ContentRoot.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Window.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/Image.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/character/Player.h"
#include "game/race/GameManager.h"
#include "game/tuning/RemoteSettingsValues.h"
#include "game/ui/FinishBottlesView.h"
#include "game/ui/ResultTableView.h"
#include "game/ui/WastedCountdownView.h"
#include "tests/support/TempDir.h"

namespace lurch::game::ui {
namespace {

using namespace lurch::engine;

// One screen to test, in pixels; the same numbers end up in the test name and the picture's file
// name.
struct Size {
    int width, height;
};

// Starts a window, renderer, UI system and runtime for each test and loads the finish scene into
// them. The parts refer to each other by reference or raw pointer, so the order of building in
// SetUp and of release in TearDown matters.
class FinishScreensRender : public ::testing::TestWithParam<Size> {
protected:
    void SetUp() override {
        // SDL picks its video driver when video starts, so this must be set before the window is
        // created. The offscreen driver needs no display.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        platform::WindowSettings settings;
        settings.title = "finish screens";
        settings.width = GetParam().width;
        settings.height = GetParam().height;
        settings.vsync = false;
        platform::WindowResult created = platform::Window::Create(settings);
        // A machine without a GL context skips the test instead of failing it. TearDown still runs
        // after a skip, which is why it tests the renderer for null.
        if (!created.Ok()) GTEST_SKIP() << "No GL context can be created here: " << created.error;
        window = std::move(created.window);
        app::RegisterAllTypes();
        // The scene path further down is relative, so the content root must point at the source
        // tree before the scene is loaded. TearDown points it back at the working directory.
        core::ContentRoot::Set(LURCH_SOURCE_DIR);
        // The store is opened in a temporary folder, so bottle records do not carry over from one
        // test to another.
        store = storage::KeyValueStore::Open(saveDir.Path()).store;
        storage::Prefs::Attach(store.get());
        runtime = std::make_unique<core::Runtime>();
        ui = std::make_unique<engine::ui::UiSystem>(*runtime);
        render::GlRendererOptions options;
        // The callback keeps a bare pointer, so the window has to outlive the renderer.
        platform::Window* w = window.get();
        options.drawableSize = [w](int& width, int& height) { w->DrawableSize(width, height); };
        std::string error;
        renderer = render::GlRenderer::Create(*runtime, std::move(options), error);
        ASSERT_NE(renderer, nullptr) << error;
        // The callback hands out the address of a member that it refills on each call, so the list
        // stays valid until the next call. The screen size is set before the list is built, since
        // the layout depends on it.
        uiSource = renderer->AddUiSource([this]() -> const engine::ui::DrawList* {
            int width = 0, height = 0;
            renderer->ScreenSize(width, height);
            ui->SetScreenSize(width, height);
            ui->BuildDrawList(drawList);
            return &drawList;
        });
        core::SceneResult loaded = runtime->Scenes().LoadScene("tests/game/ui/scenes/finish_screens.json");
        ASSERT_TRUE(loaded) << loaded.error;
        race = race::GameManager::Instance();
        ASSERT_NE(race, nullptr);
    }
    void TearDown() override {
        // The UI source goes first because its callback uses the renderer and the UI system. Both
        // of those hold a reference to the runtime and go before it, and the window goes last
        // because the renderer's GL objects need its context.
        if (renderer) renderer->RemoveUiSource(uiSource);
        renderer.reset();
        ui.reset();
        runtime.reset();
        window.reset();
        // Prefs was given a bare pointer to the store, so it is detached before the store member
        // is destroyed.
        storage::Prefs::Attach(nullptr);
        // These are class-wide values that outlive the fixture; left in place, they would reach
        // the next test.
        tuning::RemoteSettingsValues::PARSED_LEVELS.reset();
        race::GameManager::GameStartParameters.reset();
        core::ContentRoot::Set(std::filesystem::current_path());
    }

    void Runners() {
        const char* names[] = {"Slurpy Joe", "You", "Hiccup Hal", "Wobbly Wendy", "Tipsy Tom", "Boozy Bess",
                               "Lager Larry", "Pint Pete"};
        for (const char* name : names) {
            character::Player& runner = runtime->CreateObject(name).AddComponent<character::Player>();
            // The runners only supply names and places here, so their own frame step is switched
            // off.
            runner.SetEnabled(false);
            runner.playerName = name;
            runner.isPlayer = std::string(name) == "You";
            race->allPlayers.push_back(&runner);
        }
        // Two finished, the player second; the last two knocked out; the rest on their way.
        race->finishedPlayers = {race->allPlayers[0], race->allPlayers[1]};
        race->knockedOutPlayers = {race->allPlayers[7], race->allPlayers[6]};
        race->currentLevelId = 3;
        race->currentLevel = {3, 0, 1, 3};
        // Level 4 needs two bottles, just what second place earns, so the next-level button opens
        // with nothing to spare.
        tuning::RemoteSettingsValues::PARSED_LEVELS =
            std::make_shared<std::vector<tuning::Level>>(std::vector<tuning::Level>{{3, 0, 1, 3}, {4, 2, 1, 4}});
    }
    void Run(double seconds) {
        // Steps of 1/60 s, with any part of a frame cut off: 5.5 s is 330 frames.
        for (int i = 0; i < int(seconds * 60); ++i) runtime->Frame(1.0 / 60);
    }
    render::Image Picture(const std::string& name) {
        render::Image image;
        std::string error;
        EXPECT_TRUE(renderer->ReadPixels(image, error)) << error;
        // The size in the name keeps the three screens from overwriting each other's pictures, as
        // in bottles_1280x720.png.
        const std::string file = std::string(LURCH_RENDER_PNG_DIR) + "/" + name + "_" +
                                 std::to_string(GetParam().width) + "x" + std::to_string(GetParam().height) + ".png";
        EXPECT_TRUE(image.SavePng(file, error)) << error;
        return image;
    }
    // The pixel at a point of an element given as a fraction of its rectangle (0.5, 0.5 the
    // middle), as the picture is read (rows from the top).
    static core::Color At(const render::Image& image, const core::Component& element, core::Vec2 fraction) {
        core::Vec2 corners[4];
        element.GetComponent<engine::ui::RectTransform>()->GetWorldCorners(corners);
        // Corners 0 and 2 are opposite each other, so their difference spans the rectangle and the
        // fraction scales it on both axes.
        const core::Vec2 point = corners[0] + (corners[2] - corners[0]) * fraction;
        // Screen points count upwards from the bottom and picture rows downwards from the top, so
        // y is turned over: in a picture 720 high, y = 0 is row 719.
        return image.Pixel(int(point.x), image.height - 1 - int(point.y));
    }
    static core::Color Middle(const render::Image& image, const core::Component& element) {
        return At(image, element, core::Vec2(0.5f));
    }
    // The wide bounds leave room for blending and scaling. Low blue is what rules out white and
    // grey.
    static bool Amber(const core::Color& c) { return c.r > 0.8f && c.g > 0.45f && c.g < 0.85f && c.b < 0.35f; }

    std::unique_ptr<platform::Window> window;
    lurch::testing::TempDir saveDir;
    std::unique_ptr<storage::KeyValueStore> store;
    std::unique_ptr<core::Runtime> runtime;
    std::unique_ptr<engine::ui::UiSystem> ui;
    std::unique_ptr<render::GlRenderer> renderer;
    engine::ui::DrawList drawList;
    int uiSource = 0;
    race::GameManager* race = nullptr;
};

TEST_P(FinishScreensRender, TheResultTableAndThenTheBottlesOfTheSecondPlace) {
    Runners();
    Run(0.2);
    ResultTableView& table = *race->resultTableView;
    table.Show();
    Run(1.0);
    const render::Image tablePicture = Picture("result_table");
    EXPECT_EQ(table.playerPlace, 2);
    ASSERT_TRUE(table.playerItem);
    // Left of the number, inside the round badge.
    const core::Color badge = At(tablePicture, *table.playerItem->placeImage, core::Vec2(0.2f, 0.5f));
    // The margin of 0.2 means a white or grey badge, with equal red and green, does not pass.
    EXPECT_GT(badge.r, badge.g + 0.2f) << "the player's place badge is red";

    table.Hide(); // its hidden event brings up the bottles view, whose shown event lights the bottles
    // The second bottle is lit within 1.5 s of the shown event, which leaves about 2 s for one
    // panel to leave and the other to arrive.
    Run(3.5);
    FinishBottlesView& bottles = *race->finishBottlesView;
    const render::Image bottlesPicture = Picture("bottles");
    EXPECT_EQ(bottles.playerPlaceText->text, "2");
    EXPECT_TRUE(Amber(Middle(bottlesPicture, *bottles.bottleImg_01)));
    EXPECT_TRUE(Amber(Middle(bottlesPicture, *bottles.bottleImg_02)));
    EXPECT_FALSE(Amber(Middle(bottlesPicture, *bottles.bottleImg_03))) << "the third bottle stays empty";
    EXPECT_TRUE(bottles.nextLevelButtonCanvasGroup->interactable);
}

TEST_P(FinishScreensRender, TheWastedScreenCountsDownUnderTheLabel) {
    Runners();
    Run(0.2);
    race->PlayerKilled(); // the knock-out sequence brings the countdown up after 4 s
    // With the countdown up after 4 s, about 1.5 s of it has run when the picture is taken.
    Run(5.5);
    Picture("wasted");
    WastedCountdownView& countdown = *race->wastedCountdownView;
    EXPECT_TRUE(countdown.isShow);
    EXPECT_EQ(countdown.countdownText->text, "3");
}

// Both tests run at each of the three sizes, each time with a new window and runtime.
INSTANTIATE_TEST_SUITE_P(Screens, FinishScreensRender,
                         ::testing::Values(Size{1280, 720}, Size{1080, 2340}, Size{2340, 1080}),
                         [](const ::testing::TestParamInfo<Size>& param) {
                             // GoogleTest allows only letters, digits and underscores in these
                             // names, so the sizes are joined by a plain "x".
                             return std::to_string(param.param.width) + "x" + std::to_string(param.param.height);
                         });

} // namespace
} // namespace lurch::game::ui
