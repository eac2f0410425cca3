// The autoplay on the game's screens, in-process and headless: each screen is brought up by the
// game's own calls, the director plays it with the thumb alone, and the test reads which
// button's click came, when, and what the screen did next.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <map>
#include <optional>
#include <ostream>

#include "app/ModuleTypes.h"
#include "app/autoplay/AutoplayDirector.h"
#include "app/autoplay/ScreenLook.h"
#include "app/autoplay/WastedScreen.h"
#include "engine/core/ContentRoot.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/PointerFeed.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiSystem.h"
#include "game/character/Player.h"
#include "game/entities/joystick/Joystick.h"
#include "game/race/Bottles.h"
#include "game/race/GameManager.h"
#include "game/tuning/RemoteSettingsValues.h"
#include "game/ui/FinishBottlesView.h"
#include "game/ui/MainMenuSelectLevelItem.h"
#include "game/ui/MainMenuView.h"
#include "game/ui/RectTransformLerp.h"
#include "game/ui/ResultTableView.h"
#include "game/ui/SlowDownTutorialView.h"
#include "game/ui/TapToRunTutorialView.h"
#include "game/ui/WastedCountdownView.h"
#include "tests/app/ProgramRun.h"

namespace lurch::testing {
namespace {

using namespace lurch::engine;
using app::autoplay::AutoplayDirector;
using app::autoplay::WastedScreen;
using game::race::GameManager;
using game::tuning::Level;
using game::ui::RectTransformLerp;

// The look before a tap, as a player watching would take it.
constexpr double SOONEST_TAP = 0.3, LATEST_TAP = 1.0;

// The fixture owns a whole program without a window: save store, runtime, pointer feed and canvas.
// A test loads a scene, hangs its listeners on buttons and panels, starts the director with Play
// and steps frames; the listeners stamp events with the fixture's clock, and the checks compare
// those stamps.
class AutoplayScreens : public ::testing::Test {
protected:
    static constexpr double FRAME = 1.0 / 60;

    // The attached store, the parsed levels and the start parameters are static, so they outlive a
    // fixture. They are set here, before a scene is loaded, and put back in TearDown, so that no
    // test sees levels or a race start left by another.
    void SetUp() override {
        app::RegisterAllTypes();
        core::ContentRoot::Set(SourceDir());
        storage::Prefs::Attach(save.store.get());
        game::tuning::RemoteSettingsValues::ResetClassWide();
        GameManager::GameStartParameters.reset();
        ui.SetScreenSize(1080, 1920);
        // What the renderer does before it draws a frame.
        runtime.AddStageHook(core::FrameStage::Render, [this] { ui.UpdateLayout(); });
    }
    // The director goes first, while the runtime it was built on is still there. The store is
    // detached because it is a member of this fixture and is gone once the test object is
    // destroyed.
    void TearDown() override {
        director.reset();
        game::tuning::RemoteSettingsValues::ResetClassWide();
        GameManager::GameStartParameters.reset();
        storage::Prefs::Attach(nullptr);
        core::ContentRoot::Set(std::filesystem::current_path());
    }

    // A failed ASSERT returns from this method only, not from the test that called it.
    void Load(const char* scene) {
        core::SceneResult loaded = runtime.Scenes().LoadScene(scene);
        ASSERT_TRUE(loaded) << loaded.error;
    }
    // The director exists only from here on, so frames run before this call pass without a thumb
    // on the glass.
    void Play() { director.emplace(runtime); }
    // The clock moves on after the frame, so what a listener records during a frame bears the time
    // at which that frame began: an event in the very first frame is stamped 0.
    void Frame() {
        runtime.Frame(FRAME);
        clock += FRAME;
    }
    // The half rounds to the nearest whole frame: 0.2 s is 12 frames even if the division comes
    // out a hair under 12, where plain truncation would run 11.
    void Frames(double seconds) {
        for (int i = 0; i < int(seconds / FRAME + 0.5); ++i) Frame();
    }
    // The condition is tested after each frame, so at least one frame runs even if it already
    // holds, and the run stops in the very frame in which it comes true. The seconds are a
    // ceiling; reaching it gives false.
    template <class F> bool RunUntil(double seconds, F done) {
        for (int i = 0; i < int(seconds / FRAME); ++i) {
            Frame();
            if (done()) return true;
        }
        return false;
    }
    // Walks the objects until the first whose full path matches. The result is null if no path
    // matches, and Clicks reports that as a failure under the path's name.
    template <class T> T* Find(const std::string& path) {
        for (core::SceneObject* o : runtime.AllObjects())
            if (o->Path() == path) return o->GetComponent<T>();
        return nullptr;
    }
    // The seconds at which the button's clicks come from now on.
    const std::vector<double>& Clicks(ui::Button* button, const std::string& name) {
        EXPECT_NE(button, nullptr) << name;
        // The listener keeps a reference to this vector, which holds because a map does not move
        // its entries when others are added. Use a name once per test: a second call would add a
        // second listener to the same vector and count each click twice.
        std::vector<double>& at = clicks[name];
        if (button) button->onClick.AddListener([this, &at] { at.push_back(clock); });
        return at;
    }
    // The path serves as the key in the map too.
    const std::vector<double>& Clicks(const std::string& path) { return Clicks(Find<ui::Button>(path), path); }
    // The seconds at which the panel comes to rest shown, latest last.
    const std::vector<double>& ShownAt(RectTransformLerp* panel) {
        EXPECT_NE(panel, nullptr);
        // Each call gets a vector of its own. Adding at the end of a deque leaves references to
        // its older elements valid; in a vector of vectors, growth would leave the earlier
        // listeners with dangling ones.
        std::vector<double>& at = shown.emplace_back();
        if (panel) panel->onShowLerpEnded.AddListener([this, &at] { at.push_back(clock); });
        return at;
    }
    // A tap came once, after a player's look at the panel it is on.
    static void TappedOnceAfterALook(const std::vector<double>& taps, const std::vector<double>& rested,
                                     const char* what) {
        // The sizes are asserted before the first elements are read, as either list may be empty.
        // A panel at rest at 4.5 and tapped at 5.0 gives 0.5, within the 0.3 to 1.0 allowed.
        ASSERT_EQ(taps.size(), 1u) << what;
        ASSERT_EQ(rested.size(), 1u) << what;
        EXPECT_GE(taps[0] - rested[0], SOONEST_TAP) << what;
        EXPECT_LE(taps[0] - rested[0], LATEST_TAP) << what;
    }

    // The order of these members matters: the store opens in the directory above it, and the feed
    // and the canvas are built on the runtime. Destruction runs the other way round, so each goes
    // before what it was built on.
    lurch::testing::TempDir saveDir;
    storage::OpenResult save = storage::KeyValueStore::Open(saveDir.Path());
    core::Runtime runtime;
    ui::PointerFeed feed{runtime}; // before the canvas, as the program has it
    ui::UiSystem ui{runtime};
    // Empty until Play, so that a test can set its scene up first.
    std::optional<AutoplayDirector> director;
    // Test time, the sum of the frame times handed to the runtime. It keeps running while a
    // tutorial holds the game's time scale at 0, which is why waits can be measured with it.
    double clock = 0;
    std::map<std::string, std::vector<double>> clicks;
    std::deque<std::vector<double>> shown;
};

// ---- the end of a race: the finish screens scene with eight runners, the player second ----

class AutoplayRaceEnd : public AutoplayScreens {
protected:
    // The first level is the one being raced, so the list must not be empty. The listed runners
    // are entered by hand in place of a run race.
    void Race(std::vector<Level> levels) {
        Load("tests/game/ui/scenes/finish_screens.json");
        race = GameManager::Instance();
        ASSERT_NE(race, nullptr);
        for (const char* name : {"Slurpy Joe", "You", "Hiccup Hal", "Wobbly Wendy", "Tipsy Tom", "Boozy Bess",
                                 "Lager Larry", "Pint Pete"}) {
            game::character::Player& runner = runtime.CreateObject(name).AddComponent<game::character::Player>();
            runner.SetEnabled(false);
            runner.playerName = name;
            runner.isPlayer = std::string(name) == "You";
            race->allPlayers.push_back(&runner);
        }
        // Index 1 is "You", which makes the player second.
        race->finishedPlayers = {race->allPlayers[0], race->allPlayers[1]};
        // Both copies are taken before the list is moved into the shared settings below; after the
        // move the front element can no longer be read.
        race->currentLevelId = levels.front().Id;
        race->currentLevel = levels.front();
        game::tuning::RemoteSettingsValues::PARSED_LEVELS = std::make_shared<std::vector<Level>>(std::move(levels));
        // Twelve frames for the scene to start up before the director begins to look at it.
        Frames(0.2);
        Play();
    }
    GameManager* race = nullptr;
};

TEST_F(AutoplayRaceEnd, TheWastedScreenIsLeftByItsRespawnButton) {
    Race({{3, 0, 1, 3}});
    // Race entered two finishers; a knock-out belongs to a race that nobody has finished yet.
    race->finishedPlayers.clear();
    game::ui::WastedCountdownView& countdown = *race->wastedCountdownView;
    const auto& rested = ShownAt(countdown.rects.front().Get());
    const auto& respawn = Clicks("Race Screens/Wasted Countdown/Respawn Button");
    const auto& giveUp = Clicks("Race Screens/Wasted Countdown/Give Up Button");
    race->PlayerKilled(); // the knock-out sequence brings the countdown up after four seconds
    // Four of the eight seconds go to the knock-out sequence; the rest covers the panel's arrival
    // and the look of up to a second before the tap.
    ASSERT_TRUE(RunUntil(8, [&] { return !respawn.empty(); }));
    // Time for a second tap or a late result table to show itself before the counts are checked.
    Frames(1.5);
    TappedOnceAfterALook(respawn, rested, "respawn");
    EXPECT_TRUE(giveUp.empty());
    EXPECT_FALSE(countdown.isShow) << "the view went away";
    EXPECT_FALSE(countdown.countdownElapsed) << "before the count ran out";
    EXPECT_FALSE(race->wasted) << "the race goes on";
    EXPECT_FALSE(race->resultTableView->resultsCalculated) << "no result table";
    EXPECT_FALSE(director->GetThumb().IsDown());
}

TEST_F(AutoplayRaceEnd, ARunnerKnockedOutAgainAtOnceAfterEachRespawnIsGivenUpOn) {
    Race({{3, 0, 1, 3}});
    race->finishedPlayers.clear();
    game::ui::WastedCountdownView& countdown = *race->wastedCountdownView;
    const auto& respawn = Clicks("Race Screens/Wasted Countdown/Respawn Button");
    // The first knock-out, then one right after each respawn: the one after the last tap is
    // not tapped.
    const std::size_t taps = std::size_t(WastedScreen::QUICK_TO_GIVE_UP);
    for (std::size_t knockOut = 1; knockOut <= taps; ++knockOut) {
        // No frame runs between the click that ended the last wait and this call, so each
        // knock-out after the first follows its respawn at once.
        race->PlayerKilled();
        ASSERT_TRUE(RunUntil(8, [&] { return respawn.size() == knockOut; })) << "knock-out " << knockOut;
    }
    race->PlayerKilled();
    // Thirty seconds cover the sequence and the whole count, which must now run down to its end as
    // no tap cuts it short.
    ASSERT_TRUE(RunUntil(30, [&] { return countdown.countdownElapsed; })) << "the count runs out";
    EXPECT_EQ(respawn.size(), taps);
    EXPECT_FALSE(countdown.isShow);
    EXPECT_FALSE(race->playGameTimer) << "the race is lost";
}

struct FinishCase {
    const char* what;
    std::vector<Level> levels; // the current level first
    bool next;                 // the next level is open after this race
};
// GoogleTest finds this by argument lookup and names the case in a failure, where it would
// otherwise print the struct's raw bytes.
void PrintTo(const FinishCase& c, std::ostream* out) { *out << c.what; }

// The base is already a GoogleTest fixture, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class AutoplayFinish : public AutoplayRaceEnd, public ::testing::WithParamInterface<FinishCase> {};

TEST_P(AutoplayFinish, TheTableIsDismissedThenTheBottlesGoOnToTheNextLevelOrTheSameAgain) {
    Race(GetParam().levels);
    game::ui::ResultTableView& table = *race->resultTableView;
    game::ui::FinishBottlesView& bottles = *race->finishBottlesView;
    const auto& tableRested = ShownAt(table.rects.front().Get());
    const auto& bottlesRested = ShownAt(bottles.rects.front().Get());
    const auto& next = Clicks("Race Screens/Finish Bottles/Next Button");
    const auto& restart = Clicks("Race Screens/Finish Bottles/Restart Button");
    const auto& home = Clicks("Race Screens/Finish Bottles/Home Button");
    const auto& dismiss = Clicks("Race Screens/Result Table/Continue Button");
    const auto& x2 = Clicks("Race Screens/Result Table/X2 Button");
    // Shown only once the listeners are in place, so that neither a panel's coming to rest nor a
    // click is missed.
    table.Show();
    // SetUp cleared the start parameters, so a value here means that a race start was asked for.
    // The ten seconds span both screens, the table and then the bottles.
    ASSERT_TRUE(RunUntil(10, [] { return GameManager::GameStartParameters.has_value(); }));
    Frames(1.5);

    TappedOnceAfterALook(dismiss, tableRested, "continue");
    EXPECT_TRUE(x2.empty()) << "the double reward is left alone";
    EXPECT_TRUE(home.empty());
    TappedOnceAfterALook(GetParam().next ? next : restart, bottlesRested, GetParam().next ? "next" : "restart");
    EXPECT_TRUE((GetParam().next ? restart : next).empty());
    const game::race::GameStartParameters& start = *GameManager::GameStartParameters;
    // The second level exists for certain only where the next one is expected to open; the
    // last-level case has a list of one. The restarted id is 3 because all the cases race level 3.
    if (GetParam().next) {
        EXPECT_TRUE(start.nextLevel);
        EXPECT_EQ(start.levelNext, GetParam().levels[1].Id);
    } else {
        EXPECT_TRUE(start.restartLevel);
        EXPECT_EQ(start.levelToRestart, 3);
    }
    EXPECT_FALSE(director->GetThumb().IsDown());
}

// Second place wins two bottles on level 3.
INSTANTIATE_TEST_SUITE_P(
    Screens, AutoplayFinish,
    ::testing::Values(FinishCase{"next open", {{3, 0, 1, 3}, {4, 2, 1, 4}}, true},
                      FinishCase{"next needs more bottles", {{3, 0, 1, 3}, {4, 5, 1, 4}}, false},
                      FinishCase{"last level", {{3, 0, 1, 3}}, false}),
    [](const ::testing::TestParamInfo<FinishCase>& c) {
        // GoogleTest allows only letters, digits and underscores in a parameter's name, so "last
        // level" becomes "last_level".
        std::string name = c.param.what;
        std::replace(name.begin(), name.end(), ' ', '_');
        return name;
    });

// ---- the main menu and its level list (the menu fixture scene) ----

class AutoplayMenu : public AutoplayScreens {
protected:
    // The order counts: records and levels are in place before the scene loads, and the menu is
    // told of the levels by hand because they were put there without a parse. Each record is a
    // level id with the bottles won on it.
    game::ui::MainMenuView& Menu(std::vector<Level> levels, const std::vector<std::pair<int, int>>& records) {
        for (auto [id, bottles] : records) storage::Prefs::SetInt(game::race::Bottles::LevelRecordKey(id), bottles);
        game::tuning::RemoteSettingsValues::PARSED_LEVELS = std::make_shared<std::vector<Level>>(std::move(levels));
        Load("tests/game/ui/fixtures/main_menu_scene.json");
        game::ui::MainMenuView* menu = runtime.FindObjectOfType<game::ui::MainMenuView>();
        EXPECT_NE(menu, nullptr);
        menu->OnLevelsParsed();
        menu->Show();
        return *menu;
    }
    // Level id -> the clicks of its button in the list; the list must exist.
    void WatchLevels() {
        // Call this once the list is built, as it finds only the items that exist now. The stored
        // pointers lead into the clicks map, whose entries stay where they are.
        for (auto* item : runtime.FindObjectsOfType<game::ui::MainMenuSelectLevelItem>())
            levelClicks[item->level.Id] = &Clicks(item->button.Get(), "level " + std::to_string(item->level.Id));
        EXPECT_FALSE(levelClicks.empty()) << "the level list was built";
    }
    // The item's place in the window at this moment. A scroll moves it, so ask again after a drag;
    // an id without an item gives nothing.
    std::optional<ui::Rect> Where(int levelId) {
        for (auto* item : runtime.FindObjectsOfType<game::ui::MainMenuSelectLevelItem>())
            if (item->level.Id == levelId)
                return app::autoplay::ScreenLook::WindowRect(*item->GetComponent<ui::RectTransform>(), ui);
        return std::nullopt;
    }
    // Counts different levels, not taps: level 1 tapped three times still makes 1.
    int ClickedLevels() const {
        int n = 0;
        for (const auto& [id, at] : levelClicks) n += at->empty() ? 0 : 1;
        return n;
    }
    std::map<int, const std::vector<double>*> levelClicks;
};

TEST_F(AutoplayMenu, PlayOpensTheListAndTheFirstOpenLevelIsTappedNeverTwiceWithinASecond) {
    // Level 2 is locked (no bottle on level 1 yet), level 3's group needs three bottles.
    game::ui::MainMenuView& menu = Menu({{1, 0, 1, 1}, {2, 0, 1, 2}, {3, 3, 1, 3}}, {});
    const auto& rested = ShownAt(menu.rects.back().Get());
    const auto& play = Clicks("Main Menu/Play Button");
    Play();
    ASSERT_TRUE(RunUntil(3, [&] { return !play.empty(); }));
    TappedOnceAfterALook(play, rested, "PLAY");
    EXPECT_FALSE(menu.selectLevelPanel->hide) << "the list opens";
    // The list's buttons are watched only now, after the tap on PLAY has brought the list up.
    WatchLevels();
    ASSERT_TRUE(RunUntil(3, [&] { return !levelClicks[1]->empty(); }));
    // Nothing in this scene starts a race, so the level stays on screen and is tapped again.
    Frames(3.5);
    const std::vector<double>& level1 = *levelClicks[1];
    EXPECT_EQ(ClickedLevels(), 1) << "only level 1, the first open one";
    ASSERT_GE(level1.size(), 2u);
    // The clock is a sum of sixtieths, and sixty of them can come to a hair under 1 in binary; the
    // tiny allowance keeps an exact second from failing.
    for (size_t i = 1; i < level1.size(); ++i) EXPECT_GE(level1[i] - level1[i - 1], 1.0 - 1e-9) << i;
    EXPECT_EQ(play.size(), 1u);
}

TEST_F(AutoplayMenu, TheFirstOpenLevelScrolledOutOfViewIsDraggedBackAndTapped) {
    // Eight groups of three, every level won: the list opens on the last group, far below.
    std::vector<Level> levels;
    std::vector<std::pair<int, int>> records;
    for (int id = 1; id <= 24; ++id) {
        // The second number rises by three with each group: 0 for levels 1 to 3, 3 for 4 to 6, and
        // 21 for 22 to 24. The 72 bottles in the records cover them all. The last number runs from
        // 1 to 15 and starts again at level 16.
        levels.push_back({id, 3 * ((id - 1) / 3), 1, 1 + (id - 1) % 15});
        records.push_back({id, 3});
    }
    game::ui::MainMenuView& menu = Menu(levels, records);
    // The list is opened by the game's own call, before there is a director, and gets a second to
    // settle so that the places measured next are its resting ones.
    menu.TapToPlay();
    Frames(1);
    const ui::RectTransform* list = menu.scrollRect->GetComponent<ui::RectTransform>();
    const std::optional<ui::Rect> view = app::autoplay::ScreenLook::WindowRect(*list, ui);
    const std::optional<ui::Rect> first = Where(1);
    ASSERT_TRUE(view && first);
    // Window coordinates grow downwards, so a bottom edge smaller than the list's top lies above
    // it.
    ASSERT_LT(first->YMax(), view->y) << "level 1 starts above the list's top, out of view";

    WatchLevels();
    const auto& play = Clicks("Main Menu/Play Button");
    Play();
    // Twelve seconds leave room for more than one drag. The run stops at the first click on any
    // level, so the next check tells which level that was.
    ASSERT_TRUE(RunUntil(12, [&] { return ClickedLevels() > 0; }));
    EXPECT_EQ(levelClicks[1]->size(), 1u) << "level 1, not one of those in view";
    EXPECT_TRUE(play.empty()) << "the list is up: PLAY is not for tapping";
    // Measured afresh, because the drag moved the item while the list's own frame is still the one
    // taken before.
    const std::optional<ui::Rect> now = Where(1);
    ASSERT_TRUE(now);
    EXPECT_TRUE(app::autoplay::ScreenLook::Inside(*now, *view)) << "dragged wholly into view";
}

// ---- the two tutorials of the HUD ----

class AutoplayTutorials : public AutoplayScreens {
protected:
    // The base comes first: it registers the types and sets the content root that the scene load
    // depends on. The race can be found only after the load.
    void SetUp() override {
        AutoplayScreens::SetUp();
        Load("tests/app/fixtures/tutorials.json");
        race = GameManager::Instance();
        ASSERT_NE(race, nullptr);
        Frames(0.2);
        Play();
    }
    GameManager* race = nullptr;
};

// The race shows the stick only when it releases the runners, so during the first countdown the
// tutorial can only be waited out; with the stick shown, a touch on it sends the tutorial away.
class AutoplayTapToRun : public AutoplayTutorials, public ::testing::WithParamInterface<bool> {};

TEST_P(AutoplayTapToRun, IsTouchedAwayOnTheStickWithoutADragOrWaitedOutWithoutOne) {
    const bool stickShown = GetParam();
    race->joystickCanvas->SetActive(stickShown);
    game::entities::joystick::Joystick& stick = *race->joystick;
    int pressed = 0, dragged = 0;
    stick.onPointerDown.AddListener([&] { ++pressed; });
    stick.onBeginDrag.AddListener([&] { ++dragged; });
    RectTransformLerp& panel = *race->tapToRunTutorialView->rects.front();
    const auto& rested = ShownAt(&panel);
    // Stays empty until the panel starts to go, which is also what ends the wait below.
    std::optional<double> leaving;
    panel.onHideLerpStarted.AddListener([&] { leaving = clock; });
    race->ShowTapToRunTutorialView();
    EXPECT_EQ(runtime.GetTime().timeScale, 0) << "the game stands still";
    bool touched = false;
    ASSERT_TRUE(RunUntil(4, [&] {
        // Kept once true, because a touch may be over again by the frame in which the panel starts
        // to leave.
        touched = touched || director->GetThumb().IsDown();
        return leaving.has_value();
    }));
    ASSERT_EQ(rested.size(), 1u);
    const double shownFor = *leaving - rested[0];
    if (stickShown) {
        EXPECT_GE(shownFor, SOONEST_TAP);
        // The half second of margin keeps a tutorial that ran out by itself from passing as one
        // that was touched away.
        EXPECT_LT(shownFor, game::ui::TapToRunTutorialView::SHOW_LIMIT - 0.5) << "a touch, not its own limit";
        EXPECT_EQ(pressed, 1);
    } else {
        EXPECT_GE(shownFor, game::ui::TapToRunTutorialView::SHOW_LIMIT) << "its own limit";
        EXPECT_FALSE(touched) << "nothing to touch: the glass is left alone";
    }
    // A press alone must send the tutorial away; a thumb that slid would have begun a drag on the
    // stick.
    EXPECT_EQ(dragged, 0);
    // The checks above end as the panel starts to hide; this lets it finish before the time scale
    // is read.
    Frames(0.5);
    EXPECT_EQ(runtime.GetTime().timeScale, 1) << "the game runs again";
    EXPECT_FALSE(director->GetThumb().IsDown());
}

INSTANTIATE_TEST_SUITE_P(Screens, AutoplayTapToRun, ::testing::Bool(), [](const ::testing::TestParamInfo<bool>& p) {
    return p.param ? std::string("StickShown") : std::string("StickHidden");
});

TEST_F(AutoplayTutorials, SlowDownIsWaitedOutWithTheThumbOffTheGlass) {
    RectTransformLerp& panel = *race->slowDownTutorialView->rects.front();
    race->ShowSlowDownTutorialView();
    ASSERT_TRUE(app::autoplay::ScreenLook::Up(panel));
    const double from = clock;
    bool touched = false;
    // The thumb is looked at in every frame of the wait, so even a short touch would be caught.
    ASSERT_TRUE(RunUntil(8, [&] {
        touched = touched || director->GetThumb().IsDown();
        return app::autoplay::ScreenLook::Gone(panel);
    }));
    // Two full steps must have passed, which shows that nothing cut the tutorial short.
    EXPECT_GE(clock - from, 2 * game::ui::SlowDownTutorialView::STEP_TIME) << "it went by its own clock";
    EXPECT_FALSE(touched);
    EXPECT_EQ(runtime.GetTime().timeScale, 1);
    EXPECT_TRUE(race->joystickCanvas->ActiveSelf()) << "the stick is back";
}

} // namespace
} // namespace lurch::testing
