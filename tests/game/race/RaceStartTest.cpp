// From the freshly loaded root scene to the released runners: what the scene does first, the
// opening show and countdown in game time, the level applied at the release, the tutorials.
#include <gtest/gtest.h>

#include <optional>

#include "engine/animation/ClipPlayer.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "game/race/LocationManager.h"
#include "game/ui/BeginGameCountDown.h"
#include "game/ui/SlowDownTutorialView.h"
#include "game/ui/TapToRunTutorialView.h"
#include "tests/game/race/RaceFixture.h"

namespace lurch::game::race::testing {
namespace {

using character::Player;
using engine::animation::ClipPlayer;
using engine::animation::Curve;
using engine::animation::PropertyClip;

// Follows a race from its loading reports to the moment the player is let go, and the tutorials
// shown along the way. The first tests send the two loading reports and look at which panel is up
// or whether a race has begun. The next ones run the opening on the game clock, or skip it and
// call the release directly to see what a level changes. Tuning values and start parameters are
// static, so passes of a loop share them, and each test sets or resets the ones it depends on
// before building its race.
class RaceStartTest : public RaceFixture {
protected:
    // One street (id 1) in place, with levels 2 and 3 on it.
    LocationManager& Streets() {
        // The third value of each level is the id of its street, so both levels belong to the one
        // that is already loaded and a race on them can begin without waiting.
        SetLevels({{2, 0, 1, 1}, {3, 0, 1, 2}});
        return Add<LocationManager>(Object("LocationManager"), [](LocationManager& m) {
            m.locations = {{"Old Town", 1, 1}};
            m.lastLoadedLocationId = 1;
        });
    }
    // StartGame puts the camera fully on the finish view at once, so a running opening show
    // together with weight 1 proves a start without stepping a frame.
    bool RaceStarted(const GameManager& race) const {
        return race.beginGameCameraShowFinishCo != 0 && race.finishCameraPositionWeight == 1;
    }
    // Call it before the release: the controller acts on the player it holds at that moment.
    Player& Runner(GameManager& race) {
        Player& body = Add<Player>(Object("Player"), [&](Player& p) {
            p.isPlayer = true;
            p.gameManager = &race;
        });
        body.SetEnabled(false); // only its state is looked at
        race.player = &body;
        return body;
    }
    // Counts in the whole runtime, including what earlier passes of a loop have left behind, so
    // callers compare with a count taken beforehand.
    int CountNamed(const std::string& name) const {
        int n = 0;
        for (const SceneObject* o : runtime.AllObjects()) n += o->Name() == name;
        return n;
    }
};

TEST_F(RaceStartTest, TheFirstStepWaitsForLevelsAndLocationInEitherOrderAndRunsOnce) {
    Streets();
    for (bool levelsFirst : {true, false}) {
        SCOPED_TRACE(levelsFirst ? "levels first" : "location first");
        // The previous pass ends with parameters still stored; left in place, they would start
        // level 2 here instead of opening the menu.
        GameManager::GameStartParameters.reset();
        GameManager& race = MakeRace();
        // After one report alone the menu must stay hidden; the second report, whichever it is,
        // triggers the first step.
        levelsFirst ? race.OnLevelsParsed() : race.OnInitialLocationLoaded();
        EXPECT_FALSE(Shown(*menuPanel));
        levelsFirst ? race.OnInitialLocationLoaded() : race.OnLevelsParsed();
        EXPECT_TRUE(Shown(*menuPanel));

        // Parameters stored after the first step are not acted on by a repeated report.
        GameManager::GameStartParameters = GameStartParameters{false, true, false, 2, 0};
        race.OnLevelsParsed();
        race.OnInitialLocationLoaded();
        // Had the first step run again, it would have taken the stored restart of level 2, emptied
        // the parameters and started a race.
        EXPECT_TRUE(GameManager::GameStartParameters.has_value());
        EXPECT_FALSE(RaceStarted(race));
    }
}

TEST_F(RaceStartTest, StartParametersOpenTheMenuTheLevelListOrARace) {
    struct Case {
        const char* name;
        std::optional<GameStartParameters> parameters;
        bool menu, levelList, race;
        int levelId;
    };
    // The last two numbers are the level to restart and the level to go on to. Level 9 is not in
    // the list, so its restart falls back to the menu and leaves the current level at 0.
    const Case cases[] = {
        {"none", std::nullopt, true, false, false, 0},
        {"level list", GameStartParameters{true, false, false, 0, 0}, true, true, false, 0},
        {"restart", GameStartParameters{false, true, false, 2, 0}, false, false, true, 2},
        {"next level", GameStartParameters{false, false, true, 0, 3}, false, false, true, 3},
        {"restart of an unknown level", GameStartParameters{false, true, false, 9, 0}, true, false, false, 0},
        {"nothing asked", GameStartParameters{}, true, false, false, 0},
    };
    Streets();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Stored before the controller is built, as parameters outlive the scene that set them.
        GameManager::GameStartParameters = c.parameters;
        GameManager& race = MakeRace();
        race.OnLevelsParsed();
        race.OnInitialLocationLoaded();
        EXPECT_EQ(Shown(*menuPanel), c.menu);
        EXPECT_EQ(Shown(*levelListPanel), c.levelList);
        EXPECT_EQ(RaceStarted(race), c.race);
        EXPECT_EQ(race.currentLevelId, c.levelId);
        // A request is used up even when it cannot be met, as with level 9, so it cannot come back
        // in the next scene. Parameters that ask for nothing are left unchecked.
        if (c.parameters && (c.parameters->autoOpenLevelsMenu || c.parameters->restartLevel || c.parameters->nextLevel)) {
            EXPECT_FALSE(GameManager::GameStartParameters.has_value());
        }
    }
}

// The opening show and the countdown count game time: under half speed they take twice as long.
TEST_F(RaceStartTest, OpeningShowCountdownAndReleaseFollowTheGameClock) {
    for (float timeScale : {1.0f, 0.5f}) {
        SCOPED_TRACE(timeScale);
        runtime.GetTime().timeScale = timeScale;
        SceneObject& gatesObject = Object("Gates");
        // The door has to be a child of the gates under this very name, because the clip's track
        // finds it by that path.
        SceneObject& door = runtime.CreateObject("Door", &gatesObject.GetTransform());
        ClipPlayer& gates = Add<ClipPlayer>(gatesObject, [](ClipPlayer& p) {
            PropertyClip open;
            open.name = "FreeBeerGatesOpen";
            open.length = 1;
            open.tracks.push_back({"Door", "Transform.localEulerAngles.y", Curve::Linear(0, 0, 1, 90)});
            p.clips = {open};
            p.clip = "FreeBeerGatesOpen";
        });
        SceneObject& countdownObject = Object("Countdown");
        ClipPlayer& clip = Add<ClipPlayer>(countdownObject, [](ClipPlayer& p) {
            PropertyClip numbers;
            numbers.name = "Countdown";
            numbers.length = 3.2f;
            // The event fires at 3 s, before the clip ends at 3.2 s, and the release is expected
            // at the event.
            numbers.events.push_back({3, "Finished", {}});
            p.clips = {numbers};
            p.clip = "Countdown";
        });
        auto& countdown = Add<ui::BeginGameCountDown>(countdownObject, [&](ui::BeginGameCountDown& c) { c.animator = &clip; });
        GameManager& race = MakeRace([&](GameManager& g) {
            g.freeBeerGatesOpenAnimation = &gates;
            g.beginGameCountdown = &countdown;
        });
        // The release is chained by hand: the countdown's finish calls the controller, which does
        // not connect itself in this scene.
        countdown.onFinished.AddListener([&] { race.BeginGameCountdownFinished(); });
        race.currentLevelId = 7;

        race.StartGame();
        const double start = realClock;
        EXPECT_EQ(race.finishCameraPositionWeight, 1);
        EXPECT_TRUE(Shown(*levelLabel));
        // Durations are divided by the time scale to stay the same in game time. Seconds rounds to
        // whole frames, so the pauses here are approximate: 0.4 s becomes 6 frames at full speed
        // and 13 at half speed.
        Seconds(0.4 / timeScale);
        EXPECT_FALSE(gates.IsPlaying());
        Seconds(0.2 / timeScale);
        EXPECT_TRUE(gates.IsPlaying()) << "the gates open half a second in";
        Seconds(3.9 / timeScale);
        // The expected weight is worked out from the clock because of that rounding. At full speed
        // 6 + 3 + 62 frames make 4.4375 s, giving (5.5 - 4.4375) * 0.5 = 0.53.
        EXPECT_NEAR(race.finishCameraPositionWeight, (5.5 - (realClock - start) * timeScale) * 0.5, 0.04)
            << "swinging back over the last 2 s";
        EXPECT_FALSE(race.playGameTimer);

        ASSERT_GT(RealSecondsUntil([&] { return clip.IsPlaying(); }), 0);
        // That is 88 frames at full speed and 176 at half speed, and the tolerance leaves no room
        // for a frame more or less.
        EXPECT_NEAR((realClock - start) * timeScale, 5.5, 1e-6);
        EXPECT_EQ(race.finishCameraPositionWeight, 0);
        EXPECT_FALSE(Shown(*levelLabel));
        EXPECT_FALSE(gates.IsPlaying());
        // The opening clip had turned the door to 90 degrees long before, so a yaw of 0 shows that
        // the gates were put back and not just stopped.
        EXPECT_NEAR(door.GetTransform().LocalEulerAngles().y, 0, 1e-3f) << "the gates are shown closed again";
        EXPECT_TRUE(race.playGameTimer) << "the race clock starts with the countdown";
        EXPECT_FALSE(stickCanvas->ActiveSelf());

        const double releasedAfter = RealSecondsUntil([&] { return stickCanvas->ActiveSelf(); });
        // The tolerance is a little over one full-speed frame of 0.0625 s, as the event is noticed
        // on a frame boundary.
        EXPECT_NEAR(releasedAfter * timeScale, 3, 0.07) << "the countdown clip's length";
        EXPECT_TRUE(Shown(*strengthPanel));
        EXPECT_NEAR(race.gameTimer, 3, 0.07) << "the clock counted the countdown";
    }
}

// Calls the release directly for each level, then checks the tuning, the player, the analytics
// report and the policeman it leads to.
TEST_F(RaceStartTest, TheReleaseAppliesTheLevelsEntriesWithTheLastOneForLevelsPastTheLists) {
    struct Case {
        int levelId;
        bool restoresListed;
        int difficultyEntry;       // -1: the tuning stays as it was
        tuning::SwerveRestore restore;
        bool policeman;
        int locationId;
    };
    const Case cases[] = {
        {10, true, 0, {3, 6}, false, 1},   // delay 0: no policeman
        {20, false, 1, {5, 5}, true, 2},   // no swerve-restore list: (5, 5)
        {30, true, 1, {4, 8}, true, 2},    // past the end of every list: the last entries
        {99, true, -1, {0, 0}, false, 0},  // not in the list: nothing applied, released all the same
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.levelId);
        // Three levels face lists of two entries, so level 30, the third, has to take the last
        // entry of each.
        SetLevels({{10, 0, 1, 1}, {20, 0, 2, 2}, {30, 3, 2, 3}});
        RemoteSettingsValues::PARSED_LEVELS_DIFFICULTY =
            std::make_shared<std::vector<tuning::LevelDifficulty>>(std::vector<tuning::LevelDifficulty>{{1, 2, 3, 4}, {5, 6, 7, 8}});
        RemoteSettingsValues::PARSED_LEVELS3 = c.restoresListed
            ? std::make_shared<std::vector<tuning::SwerveRestore>>(std::vector<tuning::SwerveRestore>{{3, 6}, {4, 8}})
            : nullptr;
        RemoteSettingsValues::PARSED_POLICEMANS = std::make_shared<std::vector<float>>(std::vector<float>{0, 20});
        // A value no entry contains, so that a level missing from the list can be seen to leave
        // the tuning alone.
        RemoteSettingsValues::MAN_WALK_TURN_MIN = -1;
        analytics.events.clear();

        GameManager& race = MakeRace([](GameManager& g) {
            std::string error;
            g.policemanPrefab = engine::core::TemplateRef(engine::core::Template::Load("tests/game/race/fixtures/policeman.json", error));
        });
        race.policemanSpawnPosition = &Object("Spawn", Vec3(0, 0, 40)).GetTransform();
        Player& body = Runner(race);
        race.currentLevelId = c.levelId;
        race.BeginGameCountdownFinished();

        EXPECT_EQ(race.currentLevel.Id, c.difficultyEntry < 0 ? 0 : c.levelId);
        // The expected value is the first number of the chosen entry: 1 for entry 0 and 1 + 4 = 5
        // for entry 1.
        EXPECT_EQ(RemoteSettingsValues::MAN_WALK_TURN_MIN, c.difficultyEntry < 0 ? -1.0f : float(1 + 4 * c.difficultyEntry));
        EXPECT_EQ(race.currentLevelSwerveRestore, c.restore);
        EXPECT_TRUE(stickCanvas->ActiveSelf());
        EXPECT_TRUE(Shown(*strengthPanel));
        EXPECT_EQ(body.movementState, Player::MovementState::Walk);
        // The list was emptied at the top of the pass, so exactly one event must come from this
        // release. The recorder marks an event as sent when the buffer is sent right after it.
        ASSERT_EQ(analytics.events.size(), 1u);
        const auto& report = analytics.events[0];
        EXPECT_EQ(report.name, "match_start");
        EXPECT_TRUE(report.sent);
        ASSERT_EQ(report.params.size(), 3u);
        // The level id is reported as asked for, even when the list does not know it; the location
        // is then 0.
        EXPECT_EQ(report.params[1].value, engine::services::AnalyticsValue(std::int32_t(c.levelId)));
        EXPECT_EQ(report.params[2].value, engine::services::AnalyticsValue(std::int32_t(c.locationId)));

        // Policemen from earlier passes are still in the runtime, so the difference counts and not
        // the total.
        const int before = CountNamed("Policeman");
        // Rounded to 318 frames, this stops at 19.875 s, just short of the delay. The further 10 s
        // carry the pass well beyond it, so a late policeman would not be counted in the next
        // pass.
        Seconds(19.9);
        EXPECT_EQ(CountNamed("Policeman"), before);
        Seconds(10);
        EXPECT_EQ(CountNamed("Policeman"), before + (c.policeman ? 1 : 0)) << "one policeman, 20 s after the release";
    }
}

TEST_F(RaceStartTest, ThePlayerWalksOffOrUnderAutoRunRunsWithAFreshSwerveClock) {
    for (bool autoRun : {false, true}) {
        SCOPED_TRACE(autoRun ? "auto-run" : "walk");
        RemoteSettingsValues::MAN_AUTO_RUN = autoRun;
        GameManager& race = MakeRace();
        // The first number is the swerve time for running, which the auto-run case expects to find
        // on the player.
        race.currentLevelSwerveRestore = {6, 3};
        Player& body = Runner(race);
        // Both clocks start away from 0, so a clock that was not reset shows up whichever gait the
        // release picks.
        body.swerveRunTimer = body.swerveWalkTimer = 2.5f;
        race.BeginGameCountdownFinished();
        EXPECT_EQ(body.movementState, autoRun ? Player::MovementState::Run : Player::MovementState::Walk);
        EXPECT_EQ(autoRun ? body.swerveRunTimer : body.swerveWalkTimer, 0);
        if (autoRun) {
            EXPECT_EQ(body.swerveRunTime, 6) << "the level's swerve time";
        }
    }
}

// Asks a controller twice, then a second controller on the same save, with one attach and one ask
// function for each tutorial.
TEST_F(RaceStartTest, EachTutorialIsShownOncePerDevice) {
    struct Case {
        const char* key;
        std::function<ui::RectTransformLerp&(GameManager&)> attach;
        std::function<void(GameManager&)> ask;
    };
    const Case cases[] = {
        {GameManager::TAP_TO_RUN_TUTORIAL_KEY,
         [&](GameManager& g) -> ui::RectTransformLerp& {
             ui::RectTransformLerp& panel = Panel("Tap Panel");
             g.tapToRunTutorialView = &Add<ui::TapToRunTutorialView>(Object("Tap To Run"), [&](ui::TapToRunTutorialView& v) { v.rects = {&panel}; });
             return panel;
         },
         [](GameManager& g) { g.ShowTapToRunTutorialView(); }},
        {GameManager::SLOW_DOWN_TUTORIAL_KEY,
         [&](GameManager& g) -> ui::RectTransformLerp& {
             ui::RectTransformLerp& panel = Panel("Slow Panel");
             g.slowDownTutorialView = &Add<ui::SlowDownTutorialView>(Object("Slow Down"), [&](ui::SlowDownTutorialView& v) { v.rects = {&panel}; });
             return panel;
         },
         [](GameManager& g) { g.ShowSlowDownTutorialView(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        GameManager& first = MakeRace();
        ui::RectTransformLerp& panel = c.attach(first);
        c.ask(first);
        EXPECT_TRUE(Shown(panel));
        EXPECT_FALSE(store->HasPendingChanges()) << "written to disk at once";
        // Opening the folder as a separate store reads what is really on disk, not the values the
        // first store holds in memory.
        EXPECT_TRUE(engine::storage::KeyValueStore::Open(saveDir.Path()).store->HasKey(c.key));
        panel.Hide();
        // The panel was hidden in between, so it would show again if the controller did not
        // remember that it had already been shown.
        c.ask(first);
        EXPECT_FALSE(Shown(panel));

        // The next root scene reads the key before its first frame.
        runtime.DestroyImmediate(&first.GetSceneObject());
        GameManager& next = MakeRace();
        ui::RectTransformLerp& nextPanel = c.attach(next);
        c.ask(next);
        EXPECT_FALSE(Shown(nextPanel));
        // A shown tutorial can leave the game frozen, and the next pass needs a running clock.
        engine::core::Time::SetTimeScale(1);
    }
}

// Knocked out, or limp past the finish line, he cannot slow down, and a frozen game over the
// wasted screen stops the race: the tutorial waits for his run clock to pass its limit again
// once he is on his feet.
TEST_F(RaceStartTest, TheSlowDownTutorialWaitsTillThePlayerIsOnHisFeet) {
    struct Case {
        const char* name;
        bool wasted, killed;
    };
    // The second case has the player limp without the race being wasted, so checking the race's
    // flag alone would not be enough.
    for (const Case& c : {Case{"knocked out", true, true}, Case{"past the finish", false, true}}) {
        SCOPED_TRACE(c.name);
        // The previous pass ended by showing the tutorial and storing its key. It has to go before
        // MakeRace, because a new controller reads the key as it starts.
        store->DeleteKey(GameManager::SLOW_DOWN_TUTORIAL_KEY);
        GameManager& race = MakeRace();
        Player& body = Runner(race);
        ui::RectTransformLerp& panel = Panel("Slow Panel");
        race.slowDownTutorialView = &Add<ui::SlowDownTutorialView>(Object("Slow Down"), [&](ui::SlowDownTutorialView& v) { v.rects = {&panel}; });
        race.wasted = c.wasted;
        body.killed = c.killed;
        race.ShowSlowDownTutorialView();
        EXPECT_FALSE(Shown(panel));
        EXPECT_EQ(engine::core::Time::TimeScale(), 1) << "the game goes on";
        // A refused request must not use up the single showing, or the player would never see the
        // tutorial.
        EXPECT_FALSE(store->HasKey(GameManager::SLOW_DOWN_TUTORIAL_KEY)) << "still to be shown";

        race.wasted = false; // respawned
        body.killed = false;
        // The same controller is asked again, so the refusal must not have left a mark in its
        // memory either.
        race.ShowSlowDownTutorialView();
        EXPECT_TRUE(Shown(panel));
        engine::core::Time::SetTimeScale(1);
        runtime.DestroyImmediate(&race.GetSceneObject());
    }
}

} // namespace
} // namespace lurch::game::race::testing
