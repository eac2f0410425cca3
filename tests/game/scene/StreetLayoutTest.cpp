// A street laid out from its numbers: walkable and on the navigation mesh between the kerbs,
// closed by facades and walls, with respawn points down the middle and copies standing on
// the pavement rather than sunk into it or floating; side streets open where cars cross.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "engine/core/ContentRoot.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/navigation/NavMesh.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTypes.h"
#include "game/GameTypes.h"
#include "game/scene/StreetLayout.h"

namespace lurch::game::scene {
namespace {

using engine::core::Vec3;
using engine::physics::Physics;
using engine::physics::RaycastHit;

class StreetLayoutTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::core::ContentRoot::Set(LURCH_SOURCE_DIR);
        engine::render::RegisterRenderTypes();
        RegisterTypes();
    }
    void TearDown() override { engine::core::ContentRoot::Set(std::filesystem::current_path()); }

    StreetLayout& Lay(float length, bool withHouses, const std::function<void(StreetLayout&)>& configure = {}) {
        runtime.BeginBatch(); // it wakes with its numbers set, as a scene file's would
        engine::core::SceneObject& object = runtime.CreateObject("Street");
        object.GetTransform().SetPosition({10, 0, 100}); // not at the origin: everything is local to it
        auto& layout = object.AddComponent<StreetLayout>();
        layout.length = length;
        layout.respawnSpacing = 20;
        layout.respawnStart = 3;
        if (withHouses) {
            std::string error;
            auto house = engine::core::Template::Load("content/templates/props/house.json", error);
            EXPECT_TRUE(house) << error;
            layout.houseTemplate = engine::core::TemplateRef(house);
        }
        if (configure) configure(layout);
        runtime.EndBatch();
        runtime.Frame(1.0 / 60);
        return layout;
    }

    engine::core::Runtime runtime;
    engine::physics::PhysicsWorld physics{runtime};
};

TEST_F(StreetLayoutTest, RespawnPointsRunDownTheMiddleAndTheRoadIsOnTheNavigationMesh) {
    StreetLayout& street = Lay(70, false);
    ASSERT_EQ(street.RespawnPoints().size(), 4u); // 3, 23, 43, 63
    for (size_t i = 0; i < 4; ++i) {
        const Vec3 p = street.RespawnPoints()[i]->Position();
        EXPECT_NEAR(p.x, 10, 1e-4);
        EXPECT_NEAR(p.z, 100 + 3 + 20 * float(i), 1e-4);
        engine::navigation::NavMeshHit hit;
        ASSERT_TRUE(engine::navigation::NavMesh::SamplePosition(p, 0.5f, &hit)) << "point " << i;
    }
    // The pavement is walkable too, a kerb higher.
    engine::navigation::NavMeshHit hit;
    ASSERT_TRUE(engine::navigation::NavMesh::SamplePosition({10 + 5.5f, 0.15f, 130}, 0.5f, &hit));
    EXPECT_NEAR(hit.position.y, 0.15f, 0.2f);
}

TEST_F(StreetLayoutTest, HazardMarkersAreTaggedOnTheRoadAndThePavements) {
    runtime.BeginBatch();
    engine::core::SceneObject& object = runtime.CreateObject("Street");
    auto& layout = object.AddComponent<StreetLayout>();
    layout.length = 70;
    layout.respawnSpacing = 0;     // nothing for the planes to keep clear of
    layout.spawnPlaneSpacing = 10; // 20, 30, 40 and 50: short of the last 20 m
    layout.spawnAreaSpacing = 25;  // 20 and 45
    runtime.EndBatch();
    const auto planes = runtime.FindAllWithTag("SpawnPlane");
    ASSERT_EQ(planes.size(), 4u);
    for (engine::core::SceneObject* p : planes) EXPECT_LT(std::abs(p->GetTransform().Position().x), layout.roadWidth / 2);
    const auto areas = runtime.FindAllWithTag("SpawnArea");
    ASSERT_EQ(areas.size(), 2u);
    for (engine::core::SceneObject* a : areas) {
        // A disc as wide as its x scale, all of it on the pavement.
        const float x = std::abs(a->GetTransform().Position().x), radius = a->GetTransform().LocalScale().x / 2;
        EXPECT_GT(radius, 1);
        EXPECT_GE(x - radius, layout.roadWidth / 2 - 1e-4f);
        EXPECT_LE(x + radius, layout.HalfWidth() + 1e-4f);
    }
}

// A barrier on a respawn point knocks out whoever gets up there, again and again; one in a
// crossing stands in the cars' lane. The planes step past both and keep their spacing.
// The widest barrier reaches 1.3 m from its plane whichever way it is turned; a runner lying
// on a respawn point takes another metre or so.
constexpr float BARRIER_REACH = 1.3f;
constexpr float RESPAWN_ROOM = BARRIER_REACH + 1.2f;

struct ClearCase {
    const char* name;
    float sideStreetWidth; // 0: plain zebra crossings
    float keepOut;         // no plane nearer than this to a crossing's centre line
};

void PrintTo(const ClearCase& c, std::ostream* os) { *os << c.name; }

class SpawnPlanesKeepClear : public StreetLayoutTest, public ::testing::WithParamInterface<ClearCase> {};

TEST_P(SpawnPlanesKeepClear, OfTheRespawnPointsAndTheCrossings) {
    const ClearCase& c = GetParam();
    // The numbers of the first location: respawn points at 3, 23, 43, ... and planes asked for
    // every 9 m from 24 (42 and 123 fell on respawn points, 69 on the first crossing).
    StreetLayout& street = Lay(230, false, [&](StreetLayout& s) {
        s.crossings = {70, 150};
        s.sideStreetWidth = c.sideStreetWidth;
        s.spawnPlaneSpacing = 9;
        s.spawnStart = 24;
        s.spawnEndMargin = 24;
    });
    std::vector<float> along;
    for (engine::core::SceneObject* p : runtime.FindAllWithTag("SpawnPlane")) along.push_back(p->GetTransform().Position().z - 100);
    std::sort(along.begin(), along.end());
    ASSERT_GE(along.size(), 16u) << "enough planes left for the busiest level's barriers";
    for (size_t i = 0; i < along.size(); ++i) {
        const float z = along[i];
        EXPECT_LE(z, 230 - 24 + 1e-3f);
        if (i > 0) {
            EXPECT_GE(z - along[i - 1], 9 - 1e-3f) << "planes " << i - 1 << " and " << i;
        }
        for (const auto& point : street.RespawnPoints())
            EXPECT_GE(std::abs(z - (point->Position().z - 100)), RESPAWN_ROOM) << "plane at " << z;
        for (float crossing : street.crossings) EXPECT_GE(std::abs(z - crossing), c.keepOut - 1e-3f) << "plane at " << z;
    }
}

INSTANTIATE_TEST_SUITE_P(Streets, SpawnPlanesKeepClear,
                         // The side road is 6 m wide; on a zebra crossing the lanes are 1.5 m
                         // either side of it, with a bus 2.56 m wide.
                         ::testing::Values(ClearCase{"SideStreets", 9, 3 + BARRIER_REACH},
                                           ClearCase{"ZebraCrossings", 0, 1.5f + 1.28f + BARRIER_REACH}),
                         [](const ::testing::TestParamInfo<ClearCase>& param) { return std::string(param.param.name); });

TEST_F(StreetLayoutTest, FacadesAndEndWallsCloseTheStreetOnTheWallLayer) {
    StreetLayout& street = Lay(70, false);
    const uint32_t walls = 1u << street.wallLayer;
    struct Case {
        const char* what;
        Vec3 direction;
        float atMost;
    } cases[] = {
        {"left facade", {-1, 0, 0}, street.HalfWidth() + 0.01f},
        {"right facade", {1, 0, 0}, street.HalfWidth() + 0.01f},
        {"start wall", {0, 0, -1}, 35 + 0.01f},
        {"end wall", {0, 0, 1}, 35 + 0.01f},
    };
    for (const Case& c : cases) {
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast({10, 1, 135}, c.direction, hit, 200, walls)) << c.what;
        EXPECT_LE(hit.distance, c.atMost) << c.what;
    }
    RaycastHit ground;
    ASSERT_TRUE(Physics::Raycast({10, 2, 120}, {0, -1, 0}, ground, 5, 1u << street.groundLayer));
    EXPECT_NEAR(ground.point.y, 0, 1e-3);
}

TEST_F(StreetLayoutTest, HousesStandOnThePavement) {
    StreetLayout& street = Lay(40, true);
    int houses = 0;
    for (engine::core::SceneObject* o : runtime.AllObjects()) {
        if (o->Name().rfind("House ", 0) != 0) continue;
        ++houses;
        auto* body = o->GetComponent<engine::render::MeshRenderer>();
        ASSERT_TRUE(body);
        // Its lowest part (a door step) is on the pavement, the wall just above.
        EXPECT_GE(body->WorldBounds().min.y, street.kerbHeight - 1e-3f) << o->Name();
        EXPECT_LT(body->WorldBounds().min.y, street.kerbHeight + 0.05f) << o->Name();
        // Facing the street: the front (the template's -Z) points towards x = 10.
        const Vec3 front = -o->GetTransform().Forward();
        EXPECT_GT(front.x * (10 - o->GetTransform().Position().x), 0) << o->Name();
    }
    EXPECT_EQ(houses, 2 * 5); // 40 m at 8.6 m a house, rounded up, both sides
}

// Everything drawn inside `box` (world space) that stands above the road surface.
std::vector<std::string> DrawnInside(engine::core::Runtime& runtime, const engine::render::Bounds& box) {
    std::vector<std::string> found;
    for (engine::core::SceneObject* o : runtime.AllObjects())
        for (engine::render::MeshRenderer* r : o->GetComponents<engine::render::MeshRenderer>()) {
            const engine::render::Bounds b = r->WorldBounds();
            if (o->Name().rfind("Static Batch", 0) != 0 && b.max.y > 0.2f && b.Intersects(box)) found.push_back(o->Name());
        }
    return found;
}

TEST_F(StreetLayoutTest, SideStreetsLeaveTheCarsLanesFreeAndFacadesLineTheRest) {
    // Lanes 1.5 m either side of the crossing from x = -18 to 18, for a bus 9.1 m long and
    // 2.56 m wide, 3.1 m high; a tree and a spawn area would fall on the crossing.
    constexpr float crossing = 40, width = 9, far = 25;
    StreetLayout& street = Lay(100, true, [&](StreetLayout& s) {
        s.crossings = {crossing};
        s.sideStreetWidth = width;
        s.sideStreetLength = far;
        s.propSpacing = 16;
        std::string error;
        s.lampTemplate = engine::core::TemplateRef(engine::core::Template::Load("content/templates/props/lamp_post.json", error));
        s.treeTemplate = engine::core::TemplateRef(engine::core::Template::Load("content/templates/props/tree.json", error));
        s.spawnAreaSpacing = 20; // 20, 40, 60 and 80
    });
    const Vec3 origin{10, 0, 100}, c = origin + Vec3(0, 0, crossing);
    const uint32_t walls = 1u << street.wallLayer, ground = 1u << street.groundLayer;

    const Vec3 corridor{18 + 4.6f, 1.6f, 1.5f + 1.3f};
    engine::render::Bounds lanes{c + Vec3(-corridor.x, 0.05f, -corridor.z), c + Vec3(corridor.x, 3.25f, corridor.z), false};
    EXPECT_EQ(DrawnInside(runtime, lanes), std::vector<std::string>{});
    EXPECT_TRUE(Physics::OverlapBox(c + Vec3(0, 1.65f, 0), corridor, engine::core::IdentityQuat(), walls).empty());

    // Facades line both sides everywhere else, with no more than the usual narrow gaps.
    for (int side : {-1, 1})
        for (float z = 0.5f; z < 100; z += 0.5f) {
            if (std::abs(z - crossing) < width * 0.5f + 0.7f) continue;
            const Vec3 front = origin + Vec3(side * (street.HalfWidth() + 0.5f), 2, z);
            EXPECT_FALSE(DrawnInside(runtime, {front - Vec3(0.1f, 0.5f, 0.7f), front + Vec3(0.1f, 0.5f, 0.7f), false}).empty())
                << "no facade at z " << z << " on side " << side;
            RaycastHit hit;
            EXPECT_TRUE(Physics::Raycast(origin + Vec3(0, 1, z), {float(side), 0, 0}, hit, 20, walls) &&
                        hit.distance <= street.HalfWidth() + 0.01f)
                << "no wall at z " << z << " on side " << side;
        }

    // The side road is walkable out to the facade across its end, and nowhere past its houses.
    for (int side : {-1, 1}) {
        const float s = float(side);
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast(c + Vec3(0, 1, 0), {s, 0, 0}, hit, 60, walls)) << side;
        EXPECT_NEAR(hit.distance, far, 0.01f) << side;
        for (float e : {-1.0f, 1.0f}) {
            ASSERT_TRUE(Physics::Raycast(c + Vec3(s * 20, 1, 0), {0, 0, e}, hit, 20, walls)) << side;
            EXPECT_NEAR(hit.distance, width * 0.5f, 0.01f) << side;
        }
        for (float x : {5.5f, 20.0f}) {
            ASSERT_TRUE(Physics::Raycast(c + Vec3(s * x, 2, 0), {0, -1, 0}, hit, 5, ground)) << x;
            EXPECT_NEAR(hit.point.y, 0, 1e-3) << "the road crosses the pavement's line at x " << x;
        }
        // Where the pavement was, the road is on the navigation mesh instead.
        engine::navigation::NavMeshHit nav;
        ASSERT_TRUE(engine::navigation::NavMesh::SamplePosition(c + Vec3(s * 5.5f, 0, 0), 0.3f, &nav)) << side;
        EXPECT_NEAR(nav.position.y, 0, 0.2f);
    }
    for (engine::core::SceneObject* a : runtime.FindAllWithTag("SpawnArea"))
        EXPECT_GE(std::abs(a->GetTransform().Position().z - c.z), street.SideRoadWidth() * 0.5f + 1.5f - 1e-3f) << a->Name();
}

} // namespace
} // namespace lurch::game::scene
