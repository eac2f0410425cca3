// Traffic across the street: the level's departure interval, lanes and cars drawn at random,
// the drive at constant speed in the tuned time, the paint jobs, parking and the return to the
// pool, and every car template running a runner over on a crossing.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/AudioTypes.h"
#include "engine/core/ContentRoot.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTypes.h"
#include "game/audio/AudioTypes.h"
#include "game/hazards/HazardTypes.h"
#include "game/hazards/KillPlayerCollider.h"
#include "game/hazards/Transport.h"
#include "game/hazards/TransportManager.h"
#include "game/race/GameManager.h"
#include "game/tuning/RemoteSettingsValues.h"
#include "tests/game/hazards/RunnerOnStreet.h"

namespace lurch::game::hazards::testing {
namespace {

using engine::core::Quat;
using engine::core::SceneObject;
using engine::core::Vec3;
using tuning::RemoteSettingsValues;

constexpr double STEP = 0.125; // exact in binary, so drive times land on frame boundaries

class TrafficTest : public ::testing::Test {
protected:
    void SetUp() override {
        RemoteSettingsValues::ResetClassWide();
        engine::core::Time::SetTimeScale(1);
        engine::core::Random::Global().Seed(5);
        RegisterHazardTypes();
    }
    void TearDown() override { RemoteSettingsValues::ResetClassWide(); }

    // A manager parked 30 m below the street with `lanes` lanes across it (lane i at z = 10 i,
    // from x = -10 to x = 10, facing +x) and `cars` cars in its list.
    TransportManager& Street(int lanes, int cars) {
        SceneObject& root = runtime.CreateObject("Traffic");
        root.GetTransform().SetPosition({0, -30, 0});
        manager = &root.AddComponent<TransportManager>();
        for (int i = 0; i < lanes; ++i) {
            SceneObject& a = runtime.CreateObject("Lane " + std::to_string(i) + " A");
            a.GetTransform().SetPositionAndRotation({-10, 0, 10.0f * float(i)}, engine::core::EulerToQuat({0, 90, 0}));
            SceneObject& b = runtime.CreateObject("Lane " + std::to_string(i) + " B");
            b.GetTransform().SetPosition({10, 0, 10.0f * float(i)});
            manager->transportPaths.push_back({&a, &b});
        }
        for (int i = 0; i < cars; ++i) {
            SceneObject& object = runtime.CreateObject("Car " + std::to_string(i), &root.GetTransform());
            auto& car = object.AddComponent<Transport>();
            car.transportManager = manager;
            manager->transports.emplace_back(&car);
        }
        return *manager;
    }
    Transport& Car(int i) const { return *manager->transports[size_t(i)]; }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) runtime.Frame(STEP);
    }

    engine::core::LogCapture log;
    engine::core::Runtime runtime;
    TransportManager* manager = nullptr;
};

TEST_F(TrafficTest, TheIntervalIsTheEntryAtTheLevelsPositionInTheLevelList) {
    RemoteSettingsValues::BARRIERS_25 = "10,9.5,,7";
    // Ids out of order, so a list read by id - 1 would pick other entries.
    RemoteSettingsValues::PARSED_LEVELS = std::make_shared<std::vector<tuning::Level>>(
        std::vector<tuning::Level>{{3, 0, 1, 1}, {1, 0, 1, 1}, {2, 0, 1, 1}, {9, 0, 1, 1}, {4, 0, 1, 1}});
    const struct {
        int levelId;
        float interval;
    } cases[] = {
        {3, 10},   // first in the list
        {1, 9.5f}, // second
        {2, 1},    // an empty entry
        {9, 7},    // the last entry
        {4, 7},    // beyond the end of the list: the last entry
        {42, 10},  // not in the level list: the first entry
    };
    for (const auto& c : cases) {
        engine::core::Runtime race;
        race.CreateObject("GameManager").AddComponent<race::GameManager>().currentLevelId = c.levelId;
        auto& traffic = race.CreateObject("Traffic").AddComponent<TransportManager>();
        race.Frame(STEP);
        EXPECT_FLOAT_EQ(traffic.interval, c.interval) << "level " << c.levelId;
    }
    // A level picked from the level list after the street was loaded gets its own interval.
    {
        engine::core::Runtime race;
        auto& controller = race.CreateObject("GameManager").AddComponent<race::GameManager>();
        auto& traffic = race.CreateObject("Traffic").AddComponent<TransportManager>();
        race.Frame(STEP);
        EXPECT_FLOAT_EQ(traffic.interval, 10);
        controller.currentLevelId = 9;
        race.Frame(STEP);
        EXPECT_FLOAT_EQ(traffic.interval, 7);
    }
    // Without a race controller, and with the list absent or empty.
    engine::core::Runtime alone;
    auto& traffic = alone.CreateObject("Traffic").AddComponent<TransportManager>();
    alone.Frame(STEP);
    EXPECT_FLOAT_EQ(traffic.interval, 10);
    for (const tuning::Text& list : {tuning::Text(), tuning::Text("")}) {
        RemoteSettingsValues::BARRIERS_25 = list;
        EXPECT_FLOAT_EQ(TransportManager::IntervalForLevel(0), 1);
    }
}

TEST_F(TrafficTest, ACarDrivesItsLaneAtConstantSpeedInTheTunedTimeThenParksAndRejoinsThePool) {
    RemoteSettingsValues::BARRIERS_25 = "100";
    RemoteSettingsValues::TIME_SPEED_CAR = 1;
    Street(2, 2);
    Frames(1);
    ASSERT_EQ(manager->transportsPool.size(), 2u);
    Transport& car = Car(0);
    manager->transportsPool.erase(manager->transportsPool.begin());
    car.transportPath = manager->transportPaths[1];
    car.Play();
    EXPECT_TRUE(car.play);
    EXPECT_FLOAT_EQ(car.time, 1) << "the field's default gives way to the tuning value";
    const Quat facing = car.transportPath.A->GetTransform().Rotation();
    // Eight frames of 1/8 s cover the lane: A, then an eighth of it per frame, up to B.
    for (int frame = 0; frame <= 8; ++frame) {
        Frames(1);
        const Vec3 at = car.GetTransform().Position();
        EXPECT_NEAR(at.x, -10 + 20 * frame / 8.0f, 1e-4f) << "frame " << frame;
        EXPECT_NEAR(at.z, 10, 1e-4f);
        EXPECT_NEAR(glm::dot(car.GetTransform().Rotation(), facing), 1, 1e-5f) << "the car keeps A's heading";
        EXPECT_TRUE(car.play);
    }
    Frames(1);
    EXPECT_FALSE(car.play);
    EXPECT_NEAR(glm::distance(car.GetTransform().Position(), Vec3(0, -30, 0)), 0, 1e-4f) << "parked at the manager";
    ASSERT_EQ(manager->transportsPool.size(), 2u);
    EXPECT_EQ(manager->transportsPool.back().Get(), &car) << "back at the end of the pool";
}

TEST_F(TrafficTest, DeparturesTakeRandomCarsAndLanesAndSkipWhenEveryCarIsOut) {
    // Interval 0.5 s: the manager tries on every fifth frame (0.625 s). The only car drives 2 s
    // and is back after 18 frames, so of each four tries three find the pool empty; as the
    // clock restarts at every try, the car leaves again exactly 20 frames after it left.
    RemoteSettingsValues::BARRIERS_25 = "0.5";
    RemoteSettingsValues::TIME_SPEED_CAR = 2;
    Street(3, 1);
    std::vector<int> departures;
    bool wasDriving = false;
    for (int frame = 1; frame <= 200; ++frame) {
        Frames(1);
        if (Car(0).play && !wasDriving) departures.push_back(frame);
        wasDriving = Car(0).play;
    }
    ASSERT_EQ(departures.size(), 10u);
    for (size_t i = 0; i < departures.size(); ++i) EXPECT_EQ(departures[i], 5 + 20 * int(i));

    // With enough cars every try sends one, each drawn from the pool onto any lane.
    Street(3, 4);
    std::set<const Transport*> carsUsed;
    std::set<const SceneObject*> lanesUsed;
    std::map<const Transport*, bool> driving;
    int sent = 0;
    for (int frame = 1; frame <= 400; ++frame) {
        Frames(1);
        size_t out = 0;
        for (const auto& car : manager->transports) {
            if (car->play && !driving[car.Get()]) {
                ++sent;
                carsUsed.insert(car.Get());
                lanesUsed.insert(car->transportPath.A.Get());
            }
            driving[car.Get()] = car->play;
            out += car->play ? 1 : 0;
        }
        EXPECT_EQ(out + manager->transportsPool.size(), 4u) << "a car is either out or in the pool";
    }
    EXPECT_EQ(sent, 400 / 5);
    EXPECT_EQ(carsUsed.size(), 4u);
    EXPECT_EQ(lanesUsed.size(), 3u);
}

TEST_F(TrafficTest, EachDriveTakesAPaintJobFromTheListAndACarWithoutOneKeepsItsLook) {
    RemoteSettingsValues::TIME_SPEED_CAR = 1;
    Street(1, 3);
    const auto paint = [](float r, float g, float b) { return engine::render::Material::Create({r, g, b, 1}); };
    const auto own = paint(0.5f, 0.5f, 0.5f);
    for (int i = 0; i < 3; ++i) {
        auto& renderer = Car(i).GetSceneObject().AddComponent<engine::render::MeshRenderer>();
        renderer.SetSharedMaterial(own);
        if (i != 1) Car(i).meshRenderer = &renderer; // car 1 has paint but no renderer named
        if (i != 2) Car(i).palettes = {{{paint(0.9f, 0.3f, 0.2f)}}, {{paint(0.2f, 0.5f, 0.9f)}}, {{paint(0.2f, 0.7f, 0.4f)}}};
    }
    std::map<const engine::render::Material*, int> drawn;
    for (int drive = 0; drive < 60; ++drive) {
        for (int i = 0; i < 3; ++i) {
            Car(i).transportPath = manager->transportPaths[0];
            Car(i).Play();
        }
        const auto& materials = Car(0).meshRenderer->materials;
        ASSERT_EQ(materials.size(), 1u);
        bool fromList = false;
        for (const auto& palette : Car(0).palettes) fromList = fromList || palette.materials[0] == materials[0];
        EXPECT_TRUE(fromList);
        ++drawn[materials[0].get()];
        for (int i = 1; i < 3; ++i)
            EXPECT_EQ(Car(i).GetSceneObject().GetComponent<engine::render::MeshRenderer>()->SharedMaterial(), own);
    }
    EXPECT_EQ(drawn.size(), 3u) << "every paint job comes up";
}

TEST_F(TrafficTest, ADriveTimeOfZeroEndsTheDriveAtTheLanesEndInsteadOfLosingTheCar) {
    RemoteSettingsValues::TIME_SPEED_CAR = 0; // the tuning store before its first pass
    Street(1, 1);
    Car(0).transportPath = manager->transportPaths[0];
    Car(0).Play();
    Frames(1);
    const Vec3 at = Car(0).GetTransform().Position();
    EXPECT_NEAR(glm::distance(at, Vec3(10, 0, 0)), 0, 1e-4f);
    Frames(1);
    EXPECT_FALSE(Car(0).play);
}

// Every car template, driven through a runner standing on a crossing, knocks him out and then
// parks: its collider, kinematic body and lethal contact are wired, its paint is set up.
class CarTemplateTest : public RunnerOnStreet, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override {
        RunnerOnStreet::SetUp();
        engine::physics::RegisterPhysicsTypes();
        engine::render::RegisterRenderTypes();
        engine::audio::RegisterAudioTypes(); // the templates carry their sounds
        audio::RegisterAudioTypes();
        engine::core::ContentRoot::Set(LURCH_SOURCE_DIR);
    }
    void TearDown() override { engine::core::ContentRoot::Set(std::filesystem::current_path()); }
};

TEST_P(CarTemplateTest, RunsARunnerOverOnTheCrossing) {
    Compose(Role::Human);
    RemoteSettingsValues::TIME_SPEED_CAR = 2;
    std::string error;
    const auto asset = engine::core::Template::Load(std::string("content/templates/hazards/") + GetParam() + ".json", error);
    ASSERT_TRUE(asset) << error;
    SceneObject& traffic = runtime.CreateObject("Traffic");
    traffic.GetTransform().SetPosition({0, -30, 0});
    auto& manager = traffic.AddComponent<TransportManager>();
    SceneObject* copy = engine::core::Instantiate(*asset, &traffic.GetTransform());
    ASSERT_TRUE(copy);
    auto* car = copy->GetComponent<Transport>();
    ASSERT_TRUE(car);
    car->transportManager = &manager;
    EXPECT_TRUE(car->meshRenderer);
    EXPECT_GE(car->palettes.size(), 2u);
    ASSERT_TRUE(copy->GetComponent<engine::physics::Rigidbody>());
    EXPECT_TRUE(copy->GetComponent<engine::physics::Rigidbody>()->IsKinematic());
    EXPECT_TRUE(copy->GetComponent<KillPlayerCollider>());

    SceneObject& a = runtime.CreateObject("A");
    a.GetTransform().SetPositionAndRotation({-9, 0, 0}, engine::core::EulerToQuat({0, 90, 0}));
    SceneObject& b = runtime.CreateObject("B");
    b.GetTransform().SetPosition({9, 0, 0});
    car->transportPath = {&a, &b};
    car->Play();
    Simulate(1.5);
    EXPECT_TRUE(runner->killed);
    ASSERT_EQ(race->knockedOutPlayers.size(), 1u);
    EXPECT_EQ(race->knockedOutPlayers[0].Get(), runner);
    Simulate(3.5); // the rest of the drive in the crash's slow motion
    EXPECT_FALSE(car->play);
    EXPECT_LT(glm::distance(copy->GetTransform().Position(), Vec3(0, -30, 0)), 1e-3f);
    ASSERT_EQ(manager.transportsPool.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Cars, CarTemplateTest, ::testing::Values("hatchback", "van", "taxi", "bus"),
                         [](const ::testing::TestParamInfo<const char*>& car) { return std::string(car.param); });

} // namespace
} // namespace lurch::game::hazards::testing
