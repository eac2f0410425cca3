// The obstacle spawner: the level's entry of a count list, read when the street is filled;
// barriers each on a spawn plane of their own, kept upright as their template stands and
// turned at random; pedestrians on any plane; chickens on the mesh inside their areas; the
// cyclists' stream; what a scene that lacks something gets; and the race controller's list of
// obstacles, switched off far from the player.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <set>
#include <utility>

#include "engine/physics/PhysicsWorld.h"
#include "game/character/Player.h"
#include "game/hazards/Cyclist.h"
#include "game/hazards/ObstacleObject.h"
#include "game/rivals/BotControlPoint.h"
#include "game/scene/StreetLayout.h"
#include "tests/game/hazards/ObstacleStreet.h"

namespace lurch::game::hazards::testing {
namespace {

using Key = std::pair<int, int>; // x and z in centimetres
Key Where(const Vec3& p) { return {int(std::lround(p.x * 100)), int(std::lround(p.z * 100))}; }

TEST(ObstacleCountList, TheCurrentLevelsEntryIsClampedToTheListAndUnreadablePiecesAreDropped) {
    // An absent list and an empty one both count as 0. Dropped pieces close the gap: "3,a,4"
    // becomes 3, 4, so level 2 reads 4, and "4,9999999999,6" loses the number too big for an int,
    // so level 2 reads 6. Levels outside the list take the nearest end: in "2,5,1" level 0 reads 2
    // and level 7 reads 1.
    struct Case {
        std::optional<std::string> list;
        int levelId;
        // A negative entry comes back as it is, here -1; treating it as nothing is left to the
        // fill.
        int count;
    } cases[] = {
        {"2,5,1", 1, 2}, {"2,5,1", 3, 1},      {"2,5,1", 7, 1},          {"2,5,1", 0, 2},
        {"3,a,4", 2, 4}, {" 3 , 4 ", 2, 4},    {"-1,2", 1, -1},          {"", 1, 0},
        {"x,,y", 4, 0},  {std::nullopt, 1, 0}, {"4,9999999999,6", 2, 6},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ObstaclesSpawner::CountForLevel(c.list, c.levelId), c.count)
            << c.list.value_or("(absent)") << " at " << c.levelId;
}

TEST_F(ObstacleStreet, CountsAreReadWhenTheStreetIsFilledAndTheObstaclesJoinTheRaceOnTheirFirstFrame) {
    Race(1);
    // Eight planes for three barriers, so a shortage of planes cannot be what limits the count.
    for (int i = 0; i < 8; ++i) Marker(ObstaclesSpawner::SPAWN_PLANE_TAG, {float(i), 0, 10.0f * i});
    RemoteSettingsValues::BARRIERS_01 = "1";
    Spawner([](ObstaclesSpawner& s) { s.obstacle01_prefab = s.obstacle02_prefab = Load(MARKER); });
    // The tuning and the level change after the spawner woke: the fill sees the new values.
    RemoteSettingsValues::BARRIERS_01 = "1,3";
    RemoteSettingsValues::BARRIERS_02 = "-2"; // nothing, rather than a fault
    // Level 2 reads 3 from "1,3". The one-entry list "-2" is clamped to its last entry and places
    // nothing, which the log line below shows as 0.
    race->currentLevelId = 2;
    spawner->Respawn();
    EXPECT_EQ(Copies("Marker", true).size(), 3u);
    // The copies exist as soon as Respawn returns, but they enter the race's list during the next
    // frame, so code that runs in between finds it empty.
    EXPECT_TRUE(race->obstacles.empty());
    Seconds(FRAME);
    EXPECT_EQ(race->obstacles.size(), 3u);
    EXPECT_TRUE(log.Contains("Obstacles for level 2: barriers 3/0/0/0/0/0/0/0 on 8 spawn planes"));
}

TEST_F(ObstacleStreet, EveryBarrierTakesASpawnPlaneOfItsOwnAtItsKindsHeightTurnedAtRandom) {
    Race(1);
    std::set<Key> planes;
    for (int i = 0; i < 6; ++i)
        planes.insert(
            Where(Marker(ObstaclesSpawner::SPAWN_PLANE_TAG, {i % 3 - 1.5f, 0.3f, 7.0f * i}).GetTransform().Position()));
    // Three kinds of two make six barriers for six planes, so a plane used twice would leave
    // another one empty.
    RemoteSettingsValues::BARRIERS_01 = "2";
    RemoteSettingsValues::BARRIERS_05 = "2";
    RemoteSettingsValues::BARRIERS_08 = "2";
    Spawner(
        [](ObstaclesSpawner& s) { s.obstacle01_prefab = s.obstacle05_prefab = s.obstacle08_prefab = Load(MARKER); });
    spawner->Respawn();
    const auto barriers = Copies("Marker", true);
    ASSERT_EQ(barriers.size(), 6u);
    std::set<Key> taken;
    std::set<int> yaws;
    int low = 0;
    for (SceneObject* b : barriers) {
        const engine::core::Transform& t = b->GetTransform();
        taken.insert(Where(t.Position()));
        const float y = t.Position().y;
        EXPECT_TRUE(std::abs(y - 0.4f) < 1e-5f || std::abs(y - 0.08f) < 1e-5f) << y;
        // Adds 1 for a barrier at the lower height. The total of two checked below means that one
        // of the three kinds stands low and the other two stand at 0.4.
        low += std::abs(y - 0.08f) < 1e-5f;
        // Pitch and roll as the template stands; the heading is the copy's own.
        EXPECT_NEAR(t.EulerAngles().x, 10, 1e-3f);
        EXPECT_NEAR(t.EulerAngles().z, 5, 1e-3f);
        // Headings are cut to whole degrees, so close ones fall together; asking for more than 3
        // different values out of 6 leaves room for that.
        yaws.insert(int(t.EulerAngles().y));
    }
    // Six barriers on six different keys: a shared plane would shrink this set and the comparison
    // would fail.
    EXPECT_EQ(taken, planes);
    EXPECT_EQ(low, 2);
    EXPECT_GT(yaws.size(), 3u);
    // Placing a barrier uses up its plane in the list of those left, while the full list keeps all
    // six.
    EXPECT_TRUE(spawner->LeftSpawnPlanes().empty());
    EXPECT_EQ(spawner->AllSpawnPlanes().size(), 6u);
}

TEST_F(ObstacleStreet, ALevelAskingForMoreBarriersThanPlanesPlacesWhatFitsAndPedestriansStillShareThePlanes) {
    Race(1);
    std::set<Key> planes;
    for (int i = 0; i < 3; ++i)
        planes.insert(
            Where(Marker(ObstaclesSpawner::SPAWN_PLANE_TAG, {1.0f * i, 0, 5.0f * i}).GetTransform().Position()));
    // Five are asked for and three planes exist, so the first kind places three and the warning
    // names the 2 left over. The second kind then finds no plane, hence "1 of 1".
    RemoteSettingsValues::BARRIERS_01 = "5";
    RemoteSettingsValues::BARRIERS_02 = "1";
    RemoteSettingsValues::BARRIERS_10 = "4";
    Spawner([](ObstaclesSpawner& s) { s.obstacle01_prefab = s.obstacle02_prefab = s.lady_prefab = Load(MARKER); });
    spawner->Respawn();
    EXPECT_EQ(Copies("Marker", true).size(), 3u);
    EXPECT_TRUE(log.Contains("2 of 5 barriers", engine::core::LogLevel::Warning));
    EXPECT_TRUE(log.Contains("1 of 1 barriers", engine::core::LogLevel::Warning));
    // Barriers and pedestrians share one template and so one name here; the parent tells them
    // apart, as barriers hang under the spawner and pedestrians are top level.
    const auto ladies = Copies("Marker", false);
    // Four on three planes means at least two share one, so pedestrians do not use planes up, nor
    // are they held back by those the barriers took.
    ASSERT_EQ(ladies.size(), 4u);
    for (SceneObject* lady : ladies) {
        EXPECT_TRUE(planes.count(Where(lady->GetTransform().Position())));
        EXPECT_NEAR(lady->GetTransform().Position().y, 0.09f, 1e-5f);
    }
}

TEST_F(ObstacleStreet, ChickensStandOnTheMeshInsideTheirAreasAndAStreetWithoutAreasGetsNone) {
    Race(1);
    Floor(20);
    const Vec3 centres[] = {{-5, 0, 0}, {6, 0, 10}};
    SceneObject* areas[] = {&Marker(ObstaclesSpawner::SPAWN_AREA_TAG, centres[0], 3),
                            &Marker(ObstaclesSpawner::SPAWN_AREA_TAG, centres[1], 3)};
    RemoteSettingsValues::BARRIERS_09 = "12";
    Spawner([](ObstaclesSpawner& s) { s.chicken_prefab = Load(MARKER); });
    spawner->Respawn();
    const auto chickens = Copies("Marker", false);
    ASSERT_EQ(chickens.size(), 12u);
    int perArea[2] = {0, 0};
    for (SceneObject* chicken : chickens) {
        const Vec3 p = chicken->GetTransform().Position();
        EXPECT_NEAR(p.y, 0.1f, 1e-5f);
        // Measured flat, with the height set to 0, because the chickens stand 0.1 above the
        // centres.
        const float d0 = glm::distance(Vec3(p.x, 0, p.z), centres[0]),
                    d1 = glm::distance(Vec3(p.x, 0, p.z), centres[1]);
        // The markers are scaled to 3, so an area reaches 1.5 from its centre; the rest is
        // rounding tolerance.
        EXPECT_LE(std::min(d0, d1), 1.5f + 1e-3f);
        ++perArea[d0 < d1 ? 0 : 1];
    }
    EXPECT_GT(perArea[0], 0);
    EXPECT_GT(perArea[1], 0);
    for (SceneObject* area : areas) area->SetActive(false);
    // The areas are looked up afresh on this call. The twelve from the first fill stay where they
    // are and none is added.
    spawner->Respawn();
    EXPECT_EQ(Copies("Marker", false).size(), 12u);
}

// Adds the control lines that cyclists ride between. Race has to be called before ControlPoints,
// which writes into the controller's list through the race pointer.
class CyclistStream : public ObstacleStreet {
protected:
    // Four control lines across the street, 20 m apart.
    void ControlPoints() {
        for (int i = 0; i < 4; ++i) {
            SceneObject& line = runtime.CreateObject("Control Point " + std::to_string(i));
            auto& point = line.AddComponent<rivals::BotControlPoint>();
            point.pointA = &Marker("", {-3, 0, 20.0f * i}).GetTransform();
            point.pointB = &Marker("", {3, 0, 20.0f * i}).GetTransform();
            race->botControlPoints.emplace_back(&point);
        }
    }
};

TEST_F(CyclistStream, CyclistsLeaveFourSecondsApartFromTheSecondToLastControlLine) {
    Race(2);
    ControlPoints();
    RemoteSettingsValues::BARRIERS_16 = "0,3";
    Spawner([](ObstaclesSpawner& s) { s.cyclist_prefab = Load("tests/game/hazards/fixtures/rider.json"); });
    spawner->Respawn();
    auto riders = [&] { return Copies("Rider", false).size(); };
    EXPECT_EQ(riders(), 1u);
    // The checks sit just before and just after each release: 3.9 and 4.1 seconds for the second
    // rider, 7.9 and 8.1 for the third.
    Seconds(3.9);
    EXPECT_EQ(riders(), 1u);
    Seconds(0.2);
    EXPECT_EQ(riders(), 2u);
    Seconds(3.8);
    EXPECT_EQ(riders(), 2u);
    Seconds(0.2);
    EXPECT_EQ(riders(), 3u);
    // Time enough for two more releases, so a stream that ran past its count of 3 would show.
    Seconds(8);
    EXPECT_EQ(riders(), 3u);
    for (SceneObject* rider : Copies("Rider", false)) {
        const Vec3 p = rider->GetTransform().Position();
        // Lines stand at z = 0, 20, 40 and 60, so 40 is the second to last. Across the street a
        // rider may start anywhere between the line's ends at -3 and 3.
        EXPECT_NEAR(p.z, 40, 1e-4f);
        EXPECT_LE(std::abs(p.x), 3 + 1e-4f);
        EXPECT_NEAR(p.y, 0.132f, 1e-5f);
        // Released on line 2 of 0..3, he first rides back to line 1.
        EXPECT_EQ(rider->GetComponent<Cyclist>()->currentBotControlPointIdx, 1);
    }
}

TEST_F(CyclistStream, ALevelWithoutCyclistsReleasesNone) {
    Race(1);
    ControlPoints();
    // The same list as in the test above, but level 1 reads its first entry, 0.
    RemoteSettingsValues::BARRIERS_16 = "0,3";
    Spawner([](ObstaclesSpawner& s) { s.cyclist_prefab = Load("tests/game/hazards/fixtures/rider.json"); });
    spawner->Respawn();
    Seconds(5);
    EXPECT_TRUE(Copies("Rider", false).empty());
}

TEST_F(ObstacleStreet, WhatTheSceneLacksIsNamedAndNothingOfThatKindIsPlaced) {
    Marker(ObstaclesSpawner::SPAWN_PLANE_TAG, {0, 0, 5});
    RemoteSettingsValues::BARRIERS_03 = "2";
    RemoteSettingsValues::BARRIERS_11 = "1";
    RemoteSettingsValues::BARRIERS_16 = "1";
    Spawner([](ObstaclesSpawner& s) { s.obstacle01_prefab = Load(MARKER); });
    spawner->Respawn();
    EXPECT_TRUE(log.Contains("found no GameManager", engine::core::LogLevel::Error));
    Race(1);
    // With a controller in place the fill gets past the first error and reports the templates that
    // are not set, going on from one kind to the next.
    spawner->Respawn();
    EXPECT_TRUE(log.Contains("obstacle03_prefab is not set", engine::core::LogLevel::Error));
    EXPECT_TRUE(log.Contains("grandma_prefab is not set", engine::core::LogLevel::Error));
    EXPECT_TRUE(log.Contains("cyclist_prefab", engine::core::LogLevel::Error));
    // With the template set, the next thing lacking comes to light: this race was given no control
    // lines.
    spawner->cyclist_prefab = Load("tests/game/hazards/fixtures/rider.json");
    spawner->Respawn();
    EXPECT_TRUE(log.Contains("it has 0 bot control points, 2 are needed", engine::core::LogLevel::Error));
    EXPECT_TRUE(Copies("Rider", false).empty());
}

// The game's own templates on a laid-out street: each kind where it belongs, every obstacle on
// the race's list, and only those near the player shown.
TEST_F(ObstacleStreet, TheGamesTemplatesFillAStreetAndOnlyObstaclesNearThePlayerAreShown) {
    engine::physics::PhysicsWorld physics(runtime);
    Add<scene::StreetLayout>(runtime.CreateObject("Street"), [](scene::StreetLayout& street) {
        street.length = 230;
        street.spawnPlaneSpacing = 9;
        street.spawnAreaSpacing = 24;
        street.spawnStart = 24;
        street.spawnEndMargin = 24;
    });
    Race(1);
    for (auto* list :
         {&RemoteSettingsValues::BARRIERS_01, &RemoteSettingsValues::BARRIERS_02, &RemoteSettingsValues::BARRIERS_03,
          &RemoteSettingsValues::BARRIERS_04, &RemoteSettingsValues::BARRIERS_05, &RemoteSettingsValues::BARRIERS_06,
          &RemoteSettingsValues::BARRIERS_07, &RemoteSettingsValues::BARRIERS_08, &RemoteSettingsValues::BARRIERS_09,
          &RemoteSettingsValues::BARRIERS_10, &RemoteSettingsValues::BARRIERS_11})
        *list = "2";
    const char* kinds[] = {"low_barrier", "tall_barrier", "cone_row",        "road_works_fence",
                           "bins",        "bench",        "concrete_blocks", "barricade"};
    Spawner([&](ObstaclesSpawner& s) {
        TemplateRef* slots[] = {&s.obstacle01_prefab, &s.obstacle02_prefab, &s.obstacle03_prefab, &s.obstacle04_prefab,
                                &s.obstacle05_prefab, &s.obstacle06_prefab, &s.obstacle07_prefab, &s.obstacle08_prefab};
        // The k-th name goes into the k-th slot, so the two arrays must keep the same order.
        for (int k = 0; k < 8; ++k) *slots[k] = Load(std::string("content/templates/hazards/") + kinds[k] + ".json");
        s.chicken_prefab = Load("content/templates/hazards/chicken.json");
        s.lady_prefab = Load("content/templates/hazards/lady.json");
        s.grandma_prefab = Load("content/templates/hazards/grandma.json");
    });
    SceneObject& model = runtime.CreateObject("Runner Model");
    // The model stands at z = 100, apart from the runner's root, and the distances below are taken
    // from the model.
    model.GetTransform().SetPosition({0, 0, 100});
    race->player = &Add<character::Player>(runtime.CreateObject("Runner"),
                                           [&](character::Player& p) { p.playerModel = &model.GetTransform(); });
    race->obstacleDisableDistance = 60;
    Seconds(FRAME); // the bare body says what it lacks
    // Dropping the messages of the set-up lets the last check demand that the fill and all that
    // follows log no warning.
    log.Clear();
    spawner->Respawn();
    Seconds(1);
    // Eight barrier kinds of two make 16 under the spawner; chickens, ladies and grandmas add 6
    // top-level obstacles to the race's list.
    EXPECT_EQ(spawner->GetTransform().ChildCount(), 16);
    EXPECT_EQ(race->obstacles.size(), 16u + 6u);
    int shown = 0;
    for (const auto& obstacle : race->obstacles) {
        ASSERT_TRUE(obstacle);
        const float d = glm::distance(obstacle->GetTransform().Position(), model.GetTransform().Position());
        EXPECT_EQ(obstacle->GetSceneObject().ActiveSelf(), d < 60) << obstacle->GetSceneObject().Path() << " at " << d;
        shown += d < 60;
    }
    // Some must be shown and some hidden; otherwise the loop would also pass on a street that lies
    // wholly within 60 of the player, or wholly beyond it.
    EXPECT_GT(shown, 0);
    EXPECT_LT(shown, 22);
    // Exactly at the distance counts as far.
    engine::core::SceneObject& edge = race->obstacles.front()->GetSceneObject();
    // Switched on first, so that finding it off after the frame can be put down to the distance
    // rule.
    edge.SetActive(true);
    model.GetTransform().SetPosition(edge.GetTransform().Position() + Vec3(0, 0, -4));
    race->obstacleDisableDistance = 4;
    Seconds(FRAME);
    EXPECT_FALSE(edge.ActiveSelf());
    EXPECT_TRUE(log.Messages(engine::core::LogLevel::Warning).empty())
        << log.Messages(engine::core::LogLevel::Warning).front();
}

} // namespace
} // namespace lurch::game::hazards::testing
