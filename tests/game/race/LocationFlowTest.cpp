// Scenes as the game loads them, from small files: the root scene fetches its street behind the
// loading screen, a level on the same street starts at once, one on another street after the
// swap, the root scene's reload keeps the persistent objects single, and bad content is named.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "game/race/LoadingScreen.h"
#include "game/race/LocationManager.h"
#include "game/race/RaceTypes.h"
#include "game/race/TimeManager.h"
#include "tests/game/race/RaceFixture.h"

namespace lurch::game::race::testing {

// Hands the race the children of its object as respawn points before the first frame, as the
// street's own respawn list does.
class RespawnPointsStandIn final : public engine::core::Component {
    LURCH_TYPE(RespawnPointsStandIn)
public:
    // Clearing first keeps the points of an earlier street out of the list. With no race present
    // it does nothing.
    void Start() override {
        if (GameManager* race = GameManager::Instance()) {
            race->respawnPoints.clear();
            for (engine::core::Transform* child : GetTransform().Children()) race->respawnPoints.push_back(child);
        }
    }
};
// There are no fields to describe; the points come from the object's children.
void RespawnPointsStandIn::Describe(engine::core::TypeBuilder<RespawnPointsStandIn>&) {}

namespace {

class LocationFlowTest : public RaceFixture {
protected:
    // The types are registered before a test loads a scene, since the scene files name their
    // components by type. In the levels the first number is the id and the third the location, so
    // level 21 belongs to location 2.
    LocationFlowTest() {
        RegisterRaceTypes();
        engine::core::TypeRegistry::Global().Register<RespawnPointsStandIn>();
        runtime.Scenes().SetBuildList({"tests/game/race/fixtures/root.json", "tests/game/race/fixtures/location_a.json",
                                       "tests/game/race/fixtures/location_b.json",
                                       "tests/game/race/fixtures/location_bare.json"});
        SetLevels({{11, 0, 1, 1}, {21, 0, 2, 1}, {31, 0, 3, 1}});
    }

    bool Loaded(const std::string& scene) { return runtime.Scenes().GetSceneByName(scene) != nullptr; }
    // The root scene stays loaded beside the street and is not counted: root plus location_b gives
    // 1.
    int LoadedLocations() { return int(runtime.Scenes().LoadedScenes().size()) - 1; }
    LocationManager& Manager() const { return *LocationManager::Instance(); }
    GameManager& Race() const { return *GameManager::Instance(); }
    // A non-zero handle of the camera coroutine is taken as the sign that the race has begun.
    bool RaceStarted() const { return Race().beginGameCameraShowFinishCo != 0; }

    // The game's start: the root scene, then its first street once the loading screen is done.
    void StartTheGame() {
        // Must run before the other steps of a test: it leaves location 1 loaded and the loading
        // screen finished. OnLevelsParsed is called by hand, as no level list arrives from
        // elsewhere here.
        ASSERT_TRUE(runtime.Scenes().LoadScene("0"));
        Race().OnLevelsParsed();
        const double loaded = RealSecondsUntil([&] { return Loaded("location_a"); });
        EXPECT_GT(loaded, 4);
        EXPECT_LE(loaded, 4 + 3 * FRAME) << "held back for the loading screen's 4 s, then let in";
        Frame(); // the street reports in before its first frame
        ASSERT_EQ(Manager().lastLoadedLocationId, 1) << "no id 0: the first location";
        EXPECT_TRUE(Race().initialLocationLoaded);
        EXPECT_TRUE(Race().startParametersHandled);
        EXPECT_FALSE(LoadingScreen::Instance()->play);
    }
};

// The race is checked before any frame runs, so a start put off to the next frame would fail.
TEST_F(LocationFlowTest, ALevelOnTheLoadedStreetStartsAtOnceWithoutLoading) {
    StartTheGame();
    ASSERT_TRUE(Manager().LevelSelected(Race(), {11, 0, 1, 1}));
    EXPECT_TRUE(RaceStarted()) << "in the same call";
    EXPECT_EQ(Race().currentLevelId, 11);
    EXPECT_FALSE(LoadingScreen::Instance()->play);
    Frame();
    EXPECT_TRUE(Loaded("location_a"));
}

// A second Animate while the screen runs starts its 4 s over; the street waits for the end.
TEST_F(LocationFlowTest, ALevelOnAnotherStreetStartsOnceTheSwapAndTheLoadingScreenAreDone) {
    // The clock is read one frame after the selection. One screen holds the race back for 4 s;
    // restarted after 2 s, it holds it for 2 + 4 = 6 s. Three frames of slack cover the steps
    // between the screen's end and the start.
    for (bool animateAgain : {false, true}) {
        SCOPED_TRACE(animateAgain ? "loading screen restarted at 2 s" : "one loading screen");
        StartTheGame();
        ASSERT_TRUE(Manager().LevelSelected(Race(), {21, 0, 2, 1}));
        EXPECT_FALSE(RaceStarted());
        Frame();
        EXPECT_FALSE(Loaded("location_a")) << "the old street goes first";
        EXPECT_TRUE(LoadingScreen::Instance()->play);
        const double shownAt = realClock;
        if (animateAgain) {
            Seconds(2);
            LoadingScreen::Instance()->Animate();
        }
        ASSERT_GT(RealSecondsUntil([&] { return RaceStarted(); }), 0);
        const double delay = realClock - shownAt;
        const double expected = animateAgain ? 6 : 4;
        EXPECT_GT(delay, expected);
        EXPECT_LE(delay, expected + 3 * FRAME);
        EXPECT_TRUE(Loaded("location_b"));
        EXPECT_EQ(LoadedLocations(), 1);
        EXPECT_EQ(Race().currentLevelId, 21);
        EXPECT_EQ(Race().respawnPoints.size(), 2u) << "the new street handed over its points";

        // The manager outlives the root scene's reload, so without this the second round would
        // still remember location 2 and the check for 1 in StartTheGame would fail.
        Manager().lastLoadedLocationId = 1; // the next round starts on street a again
    }
}

TEST_F(LocationFlowTest, TheRootScenesReloadKeepsThePersistentObjectsAndTheStartParameters) {
    StartTheGame();
    LocationManager* manager = &Manager();
    LoadingScreen* screen = LoadingScreen::Instance();
    TimeManager* clock = TimeManager::Instance();
    // Kept only to compare addresses: the reload replaces the race, so this pointer must not be
    // dereferenced afterwards.
    GameManager* oldRace = &Race();

    // The parameters are static and so survive the reload. They carry level 11 across to the new
    // race, which uses them up once the level list is in: still set after the reload, gone when
    // the race has started.
    GameManager::GameStartParameters = GameStartParameters{false, true, false, 11, 0};
    manager->LoadRootScene();
    Frame();
    EXPECT_NE(GameManager::Instance(), oldRace);
    Frame();
    EXPECT_EQ(LocationManager::Instance(), manager);
    EXPECT_EQ(LoadingScreen::Instance(), screen);
    EXPECT_EQ(TimeManager::Instance(), clock);
    EXPECT_EQ(runtime.FindObjectsOfType<LocationManager>(true).size(), 1u) << "the reload's copy removed itself";
    EXPECT_EQ(runtime.FindObjectsOfType<LoadingScreen>(true).size(), 1u);
    EXPECT_EQ(runtime.FindObjectsOfType<TimeManager>(true).size(), 1u);
    EXPECT_FALSE(Loaded("location_a")) << "the reload replaced the street too";
    EXPECT_TRUE(GameManager::GameStartParameters.has_value());

    Race().OnLevelsParsed();
    ASSERT_GT(RealSecondsUntil([&] { return RaceStarted(); }), 0);
    EXPECT_TRUE(Loaded("location_a")) << "the street of the last race, loaded directly";
    EXPECT_EQ(Race().currentLevelId, 11);
    EXPECT_FALSE(GameManager::GameStartParameters.has_value());

    // The clock that survived the reload must still work: a pause to 0 is lifted back to 1.
    TimeManager::SetTimeScale(0);
    TimeManager::RestoreTimeScale();
    EXPECT_EQ(engine::core::Time::TimeScale(), 1);
}

TEST_F(LocationFlowTest, BadContentIsNamedAndTheGameGoesOn) {
    // Level 41 has to be in the list before StartTheGame, because the error is logged when the
    // levels are parsed there. The capture also starts before that call.
    SetLevels({{11, 0, 1, 1}, {21, 0, 2, 1}, {31, 0, 3, 1}, {41, 0, 9, 1}});
    engine::core::LogCapture log;
    StartTheGame();
    EXPECT_TRUE(log.Contains("level 41 has Location 9, which is not in LocationManager.locations", engine::core::LogLevel::Error))
        << "said when the level list arrives";

    // Emptied before each step, so that a similar message from the step before cannot satisfy the
    // next check.
    log.Clear();
    EXPECT_FALSE(Manager().LevelSelected(Race(), {41, 0, 9, 1}));
    EXPECT_TRUE(log.Contains("level 41: its Location 9 is not in", engine::core::LogLevel::Error));
    // In a real swap the old street is gone after one frame, so one frame is enough to show that
    // the refused level unloaded nothing.
    Frame();
    EXPECT_TRUE(Loaded("location_a")) << "the street stays";

    log.Clear();
    // Location 3 is known but its scene brings no respawn points. The level is accepted and the
    // race still starts; the error is logged, and the search for the nearest point gives null.
    ASSERT_TRUE(Manager().LevelSelected(Race(), {31, 0, 3, 1}));
    ASSERT_GT(RealSecondsUntil([&] { return RaceStarted(); }), 0);
    Seconds(0.5);
    EXPECT_TRUE(log.Contains("location_bare.json: this location gave the race no respawn points "
                             "(GameManager.respawnPoints is empty)",
                             engine::core::LogLevel::Error));
    EXPECT_EQ(Race().GetNearestRespawnPoint(Vec3(0)), nullptr);
}

} // namespace
} // namespace lurch::game::race::testing
