// The signs over the lethal hazards: the chevron that shows only while its car bears down on
// the player, every sign turned square to the camera and bobbing, and each moving hazard's
// template carrying its own sign that reads in greyscale.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "app/ModuleTypes.h"
#include "engine/core/ContentRoot.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/ColourVision.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/Shader.h"
#include "game/character/Player.h"
#include "game/hazards/ApproachCue.h"
#include "game/hazards/CueIcons.h"
#include "game/hazards/Cyclist.h"
#include "game/hazards/HazardCueIcon.h"
#include "game/hazards/Policeman.h"
#include "game/hazards/Transport.h"
#include "game/race/GameManager.h"
#include "game/tuning/RemoteSettingsValues.h"

namespace lurch::game::hazards {
namespace {

namespace fs = std::filesystem;
using engine::core::SceneObject;
using engine::core::Vec3;

constexpr double FRAME = 1.0 / 60;

// A race with the player standing on the street (the race and the body only hold positions).
class HazardCues : public ::testing::Test {
protected:
    HazardCues() {
        app::RegisterAllTypes();
        // The time scale is static and outlives a runtime, so each test starts from a known value.
        engine::core::Time::SetTimeScale(1);
        runtime.BeginBatch();
        race = &runtime.CreateObject("Race").AddComponent<race::GameManager>();
        race->SetEnabled(false);
        SceneObject& root = runtime.CreateObject("Runner");
        body = &runtime.CreateObject("Model", &root.GetTransform()).GetTransform();
        auto& runner = root.AddComponent<character::Player>();
        runner.SetEnabled(false);
        runner.playerModel = body;
        // The cue gets no reference to the runner. It learns of him through the race, which is why
        // clearing this pointer later in a test is enough to hide the sign.
        race->player = &runner;
        race->allPlayers = {&runner};
        runtime.EndBatch();
    }
    // The car speed setting is static too. Resetting it here works even when a failed ASSERT
    // leaves the test early.
    ~HazardCues() override { tuning::RemoteSettingsValues::ResetClassWide(); }

    // A car with its warning sign, parked.
    SceneObject& Car() {
        SceneObject& car = runtime.CreateObject("Car");
        // The sign is an object of its own below the car, so it can be switched off while the car
        // and its ApproachCue stay active.
        SceneObject& sign = runtime.CreateObject("Warning Sign", &car.GetTransform());
        runtime.BeginBatch();
        // transport and cue point at the parts of the car built last. A second call in the same
        // test would redirect them, and Shown() with them.
        transport = &car.AddComponent<Transport>();
        transport->time = 1000; // moved by hand unless it drives a lane
        cue = &car.AddComponent<ApproachCue>();
        cue->transport = transport;
        cue->icon = &sign;
        runtime.EndBatch();
        return car;
    }
    bool Shown() const { return cue->icon->ActiveSelf(); }

    engine::core::Runtime runtime;
    // Built from the runtime and declared after it, so it is destroyed first, while the runtime
    // still exists.
    std::unique_ptr<engine::physics::PhysicsWorld> world = std::make_unique<engine::physics::PhysicsWorld>(runtime);
    // These four are plain pointers to objects that belong to the runtime. They must not be
    // deleted here.
    race::GameManager* race = nullptr;
    engine::core::Transform* body = nullptr;
    Transport* transport = nullptr;
    ApproachCue* cue = nullptr;
};

// One row of the table below: where the car and the runner are, whether the car is driving, and
// whether the sign has to be up.
struct Moment {
    const char* what;
    bool driving;
    Vec3 car;
    float yaw; // the car faces +Z turned by this, degrees
    Vec3 runner;
    bool shown;
};

TEST_F(HazardCues, TheChevronShowsOnlyWhileItsCarBearsDownOnThePlayer) {
    SceneObject& car = Car();
    // A yaw of 90 faces the car along +X, -90 along -X. The rows close in on each limit from both
    // sides: a lane 4 m from the player counts and one 20 m away does not, a car 20 m off counts
    // and one 35 m off does not, and 1 m past him still counts while 4 m does not.
    const Moment moments[] = {
        {"parked beside him", false, {-3, 0, 0}, 90, {0, 0, 0}, false},
        {"coming at his crossing from 20 m", true, {-20, 0, 0}, 90, {0, 0, 4}, true},
        {"coming from the other side", true, {20, 0, 0}, -90, {0, 0, -4}, true},
        {"its lane is 20 m down the street", true, {-20, 0, 20}, 90, {0, 0, 0}, false},
        {"still 35 m off", true, {-35, 0, 0}, 90, {0, 0, 0}, false},
        {"its tail still passing him", true, {1, 0, 0}, 90, {0, 0, 1}, true},
        {"past him by 4 m", true, {4, 0, 0}, 90, {0, 0, 1}, false},
        {"driving away from him", true, {10, 0, 0}, 90, {0, 0, 0}, false},
        {"heights do not count", true, {-10, 0, 0}, 90, {0, 12, 0}, true},
    };
    for (const Moment& m : moments) {
        SCOPED_TRACE(m.what);
        transport->play = m.driving;
        car.GetTransform().SetPositionAndRotation(m.car, engine::core::EulerToQuat({0, m.yaw, 0}));
        body->SetPosition(m.runner);
        runtime.Frame(FRAME);
        // EXPECT and not ASSERT, so that one wrong row does not hide the result of the rows after
        // it.
        EXPECT_EQ(Shown(), m.shown);
    }
    // The car is 10 m away and heading straight for the runner, a position that would show the
    // sign. Only the missing player can be what hides it.
    transport->play = true;
    car.GetTransform().SetPositionAndRotation({-10, 0, 0}, engine::core::EulerToQuat({0, 90, 0}));
    body->SetPosition({0, 0, 0});
    race->player = nullptr;
    runtime.Frame(FRAME);
    EXPECT_FALSE(Shown()) << "no player, nobody to warn";
}

// A whole drive along a lane: up from the start, down once the car is past, and never up for
// a player far from the crossing.
TEST_F(HazardCues, OnADriveTheChevronGoesDownOnceTheCarHasPassed) {
    tuning::RemoteSettingsValues::TIME_SPEED_CAR = 4;
    SceneObject& car = Car();
    SceneObject& a = runtime.CreateObject("A");
    SceneObject& b = runtime.CreateObject("B");
    a.GetTransform().SetPosition({-18, 0, 10});
    // The lane runs 36 m along +X at z = 10. The runner at z = 14 is 4 m from it, the one at z =
    // 40 is 30 m from it.
    b.GetTransform().SetPosition({18, 0, 10}); // A faces +Z: the lane, not the car, gives the way
    transport->transportPath = {&a, &b};
    for (float street : {14.0f, 40.0f}) {
        SCOPED_TRACE("runner at z = " + std::to_string(street));
        body->SetPosition({0, 0, street});
        // Starts the drive anew for the second runner. The transport clears its play flag itself
        // at the end of the lane, which is what ends the loop below.
        transport->Play();
        int shownFrames = 0;
        while (transport->play) {
            runtime.Frame(FRAME);
            const float x = car.GetTransform().Position().x;
            // The bool adds 1 for each frame with the sign up.
            shownFrames += Shown();
            // The car passes the runner at x = 0. Between 1.5 and 2.5 nothing is checked, so the
            // exact point where the sign goes down may shift a little without failing the test.
            // For the far runner it must be down over the whole lane.
            if (street > 30 || x > 2.5f) {
                ASSERT_FALSE(Shown()) << "car at x = " << x;
            } else if (x < 1.5f) {
                ASSERT_TRUE(Shown()) << "car at x = " << x;
            }
        }
        if (street < 30) {
            // Guards against a drive so short that the checks inside the loop would hardly have
            // run.
            EXPECT_GT(shownFrames, 100);
        }
        runtime.Frame(FRAME);
        EXPECT_FALSE(Shown()) << "parked";
    }
}

// Where a sign's +X lands in the picture, as a unit direction in pixels.
engine::core::Vec2 OnScreen(const engine::render::Camera& camera, const Vec3& at, const Vec3& direction) {
    // Projects two points half a metre apart and takes the difference, because a direction alone
    // cannot be projected under perspective. The direction must not run straight into the picture:
    // both points would then fall on the same pixel and the length to divide by would be zero.
    const Vec3 from = camera.WorldToScreenPoint(at), to = camera.WorldToScreenPoint(at + 0.5f * direction);
    return glm::normalize(engine::core::Vec2(to.x - from.x, to.y - from.y));
}

TEST_F(HazardCues, SignsFaceTheCameraBobGentlyAndTheChevronPointsTheWayItsCarDrives) {
    SceneObject& eye = runtime.CreateObject("Eye");
    // The icon is given no reference to this camera; the tag is what marks it as the main one.
    eye.SetTag(engine::render::Camera::MAIN_CAMERA_TAG);
    auto& camera = eye.AddComponent<engine::render::Camera>();
    eye.GetTransform().SetPosition({2, 6, -12});
    eye.GetTransform().LookAt({0, 2, 6});

    SceneObject& car = runtime.CreateObject("Car");
    SceneObject& sign = runtime.CreateObject("Sign", &car.GetTransform());
    // This is the rest height. The bob swings around it, so the range measured further down is 3 -
    // 0.1 to 3 + 0.1.
    sign.GetTransform().SetLocalPosition({0, 3, 0});
    runtime.BeginBatch();
    auto& icon = sign.AddComponent<HazardCueIcon>();
    // The sign's +X is to follow the forward axis (+Z) of this transform as it appears in the
    // picture.
    icon.pointAlong = &car.GetTransform();
    icon.bobHeight = 0.1f;
    icon.bobPeriod = 1;
    runtime.EndBatch();

    struct Heading {
        float yaw;
        engine::core::Vec2 expected; // the way the sign points in the picture; zero: the car's own
    };
    // At yaw 0 the car drives within about 6 degrees of the camera's level heading, almost
    // straight into the picture, where its direction on screen says little. The sign then takes a
    // fixed upright direction, which is given here as a number instead of being worked out from
    // the car.
    for (const Heading& h : {Heading{90, {0, 0}}, Heading{-90, {0, 0}}, Heading{30, {0, 0}}, Heading{0, {0, -1}}}) {
        SCOPED_TRACE("car turned " + std::to_string(h.yaw));
        car.GetTransform().SetRotation(engine::core::EulerToQuat({0, h.yaw, 0}));
        runtime.Frame(FRAME);
        const engine::core::Transform& t = sign.GetTransform();
        // Both forward axes are compared in world space. The sign is a child of the car and the
        // car is turned for each heading, so the icon has to cancel its parent's rotation.
        EXPECT_NEAR(glm::dot(t.Rotation() * Vec3(0, 0, 1), eye.GetTransform().Rotation() * Vec3(0, 0, 1)), 1, 1e-4f)
            << "square to the camera";
        const engine::core::Vec2 points = OnScreen(camera, t.Position(), t.Rotation() * Vec3(1, 0, 0));
        const engine::core::Vec2 expected =
            h.expected != engine::core::Vec2(0, 0)
                ? h.expected
                : OnScreen(camera, t.Position(), car.GetTransform().Rotation() * Vec3(0, 0, 1));
        // A dot product of 0.99 allows an error of about 8 degrees.
        EXPECT_GT(glm::dot(points, expected), 0.99f) << points.x << "," << points.y;
    }

    float low = 1e9f, high = -1e9f;
    // 90 frames are 1.5 s, one and a half periods, so both the lowest and the highest point are
    // met whatever phase the bob is in at the start.
    for (int i = 0; i < 90; ++i) {
        runtime.Frame(FRAME);
        low = std::min(low, sign.GetTransform().LocalPosition().y);
        high = std::max(high, sign.GetTransform().LocalPosition().y);
    }
    EXPECT_NEAR(low, 2.9f, 0.01f);
    EXPECT_NEAR(high, 3.1f, 0.01f);

    // Right by the camera it shrinks, then goes, rather than fill the picture.
    auto& look = sign.AddComponent<engine::render::MeshRenderer>();
    // Without the bob the sign keeps its place, and the distance set for each row below is exact.
    icon.bobHeight = 0;
    struct Near {
        float distance, scale;
        bool drawn;
    };
    // The expected scales fit distance / 8, capped at 1: 4 m gives 0.5, 2 m gives 0.25, 9 m and 20
    // m give 1. At 2 m the renderer is switched off as well, and the last row proves that it comes
    // back on when the camera moves away.
    for (const Near& n : {Near{20, 1, true}, Near{4, 0.5f, true}, Near{2, 0.25f, false}, Near{9, 1, true}}) {
        SCOPED_TRACE(n.distance);
        const Vec3 forward = eye.GetTransform().Rotation() * Vec3(0, 0, 1);
        // The eye backs off along its own line of sight, so the sign stays in the middle of the
        // picture and n.distance is also its depth.
        eye.GetTransform().SetPosition(sign.GetTransform().Position() - n.distance * forward);
        runtime.Frame(FRAME);
        EXPECT_NEAR(sign.GetTransform().LocalScale().x, n.scale, 1e-3f);
        EXPECT_EQ(look.Enabled(), n.drawn);
    }
}

struct Carrier {
    const char* file;
    std::string_view sign;
};

class HazardTemplates : public HazardCues {
protected:
    // The templates are loaded by paths relative to the source tree, so the root is set before a
    // test body runs and put back to the working directory afterwards.
    HazardTemplates() { engine::core::ContentRoot::Set(LURCH_SOURCE_DIR); }
    ~HazardTemplates() override { engine::core::ContentRoot::Set(fs::current_path()); }

    SceneObject* Copy(const std::string& path) {
        std::string error;
        const auto asset = engine::core::Template::Load(path, error);
        // An ASSERT cannot be used in a function that returns a value. A failed load therefore
        // gives null, and the caller has to check for it.
        EXPECT_TRUE(asset) << error;
        engine::core::LogCapture log;
        SceneObject* copy = asset ? engine::core::Instantiate(*asset) : nullptr;
        // An error logged while the copy is being made fails the test even if a copy came out of
        // it.
        for (const std::string& m : log.Messages(engine::core::LogLevel::Error)) ADD_FAILURE() << path << ": " << m;
        return copy;
    }
    // Components of type T on `root` and below it.
    template <class T> std::vector<T*> Under(const SceneObject& root) {
        std::vector<T*> found;
        // The search covers the whole runtime and is then narrowed by ancestry. Copies of the
        // templates handled earlier are still there, and without the filter their signs would be
        // counted too.
        for (T* c : runtime.FindObjectsOfType<T>(true))
            if (&c->GetTransform() == &root.GetTransform() || c->GetTransform().IsChildOf(root.GetTransform()))
                found.push_back(c);
        return found;
    }
};

float Luminance(const engine::core::Color& c) {
    // The colour is turned to grey first, so one channel is enough to read its brightness.
    return engine::render::SimulateColourVision(engine::render::ColourVision::Greyscale, c).r;
}

TEST_F(HazardTemplates, EveryMovingLethalHazardCarriesItsSignAboveIt) {
    // The keys are template file names without their extension. A new moving hazard needs an entry
    // here as well as a sign in its template.
    const std::map<std::string, std::string_view> signs = {
        {"hatchback", CueIcons::CHEVRON}, {"van", CueIcons::CHEVRON},  {"taxi", CueIcons::CHEVRON},
        {"bus", CueIcons::CHEVRON},       {"cyclist", CueIcons::BELL}, {"policeman", CueIcons::WHISTLE},
    };
    int checked = 0;
    // The folder is walked, not the map, so a template added later is tested without anyone
    // listing it.
    for (const auto& entry : fs::directory_iterator(fs::path(LURCH_SOURCE_DIR) / "content/templates/hazards")) {
        const std::string name = entry.path().stem().string();
        SCOPED_TRACE(name);
        SceneObject* hazard = Copy("content/templates/hazards/" + name + ".json");
        ASSERT_TRUE(hazard);
        // A hazard counts as moving when it or an object below it has one of these three
        // components. A new kind of moving hazard has to be added here, or it would pass without a
        // sign.
        const bool moves = !Under<Transport>(*hazard).empty() || !Under<Cyclist>(*hazard).empty() ||
                           !Under<Policeman>(*hazard).empty();
        const auto icons = Under<HazardCueIcon>(*hazard);
        // Templates outside the map must neither move nor carry a sign, and the checks on the sign
        // are skipped for them.
        if (!signs.count(name)) {
            EXPECT_FALSE(moves) << "a moving hazard without a sign";
            EXPECT_TRUE(icons.empty());
            continue;
        }
        ++checked;
        ASSERT_EQ(icons.size(), 1u);
        SceneObject& sign = icons[0]->GetSceneObject();
        const auto* look = sign.GetComponent<engine::render::MeshRenderer>();
        ASSERT_TRUE(look);
        // Compares pointers: the sign has to use the shared mesh registered under that name, not a
        // copy of it.
        EXPECT_EQ(look->mesh, engine::render::RenderAssets::FindMesh(signs.at(name)));
        ASSERT_TRUE(look->SharedMaterial());
        EXPECT_EQ(look->SharedMaterial()->GetShader(), engine::render::Shader::Unlit())
            << "lit by nothing, hidden by no shadow";
        EXPECT_FALSE(look->castShadows);

        // Clear of the hazard's own top, and big enough to be made out from the chase camera.
        float top = -1e9f;
        // The sign itself is left out, otherwise it would have to be clear of its own top.
        for (auto* part : Under<engine::render::MeshRenderer>(*hazard))
            if (part != look) top = std::max(top, part->WorldBounds().max.y);
        const engine::render::Bounds bounds = look->WorldBounds();
        // The bob takes the sign down by bobHeight, so the gap of 0.2 m is asked for at its lowest
        // point and not at rest.
        EXPECT_GT(bounds.min.y - icons[0]->bobHeight, top + 0.2f);
        EXPECT_GE(bounds.max.x - bounds.min.x, 0.9f);

        // A dark rim around a light fill, apart in greyscale.
        float darkest = 1, lightest = 0;
        // The search starts from the wrong ends, darkest at 1 and lightest at 0, so a mesh without
        // vertex colours fails both checks below.
        for (const engine::core::Color& c : look->mesh->colors) {
            darkest = std::min(darkest, Luminance(c));
            lightest = std::max(lightest, Luminance(c));
        }
        EXPECT_LT(darkest, 0.15f);
        EXPECT_GT(lightest, 0.75f);

        // Only cars have a Transport; the cyclist's and the policeman's signs need no approach
        // cue. The references must lead to objects of this very copy, so a link left empty or
        // pointing elsewhere fails.
        if (auto* car = hazard->GetComponent<Transport>()) {
            const auto* approach = hazard->GetComponent<ApproachCue>();
            ASSERT_TRUE(approach) << "a car's chevron shows only as it approaches";
            EXPECT_EQ(approach->transport.Get(), car);
            EXPECT_EQ(approach->icon.Get(), &sign);
            EXPECT_EQ(icons[0]->pointAlong.Get(), &hazard->GetTransform());
        }
    }
    // Catches the opposite gap: a hazard listed in the map whose template is no longer in the
    // folder.
    EXPECT_EQ(checked, int(signs.size()));
}

// The street the signs are checked on by eye (a screenshot through --screenshot-filter): it
// loads cleanly and has all three signs up and in the camera's view.
TEST(HazardCueStreet, ShowsTheChevronTheBellAndTheWhistleInView) {
    app::RegisterAllTypes();
    engine::core::ContentRoot::Set(LURCH_SOURCE_DIR);
    engine::core::Runtime runtime;
    engine::physics::PhysicsWorld world(runtime);
    // In place before the scene loads, so errors from loading count as well as those from the
    // frames after it.
    engine::core::LogCapture log;
    const engine::core::SceneResult loaded = runtime.Scenes().LoadScene("content/scenes/hazard_cues.json");
    ASSERT_TRUE(loaded) << loaded.error;
    // The signs are turned and the chevron's visibility is decided during frames, so a few have to
    // run before anything is looked at.
    for (int i = 0; i < 10; ++i) runtime.Frame(FRAME);
    // The message is built only when the check fails, that is when the list has an entry, so
    // front() is not called on an empty list.
    EXPECT_TRUE(log.Messages(engine::core::LogLevel::Error).empty()) << log.Messages(engine::core::LogLevel::Error).front();
    const engine::render::Camera* camera = engine::render::Camera::Main(runtime);
    ASSERT_TRUE(camera);
    std::vector<std::string> shown;
    for (const HazardCueIcon* icon : runtime.FindObjectsOfType<HazardCueIcon>(false)) {
        // Viewport coordinates run from 0 to 1 across the picture. A z above 0 means in front of
        // the camera, and the margin of 0.05 keeps a sign from passing when it is cut by the edge.
        const Vec3 at = camera->WorldToViewportPoint(icon->GetTransform().Position());
        EXPECT_TRUE(at.z > 0 && at.x > 0.05f && at.x < 0.95f && at.y > 0.05f && at.y < 0.95f)
            << icon->GetSceneObject().Path() << " at " << at.x << "," << at.y;
        const auto* look = icon->GetSceneObject().GetComponent<engine::render::MeshRenderer>();
        ASSERT_TRUE(look);
        shown.push_back(engine::render::RenderAssets::NameOf(look->mesh));
    }
    // The order in which objects are found is not part of the test. Sorting makes the lists
    // comparable, so the expected names below have to be in sorted order too. Comparing whole
    // lists also rules out a duplicate or a fourth sign.
    std::sort(shown.begin(), shown.end());
    const std::vector<std::string> signs = {std::string(CueIcons::BELL), std::string(CueIcons::CHEVRON),
                                            std::string(CueIcons::WHISTLE)};
    EXPECT_EQ(shown, signs);
    // The content root is static, so it is put back for the tests that run afterwards.
    engine::core::ContentRoot::Set(fs::current_path());
}

} // namespace
} // namespace lurch::game::hazards
