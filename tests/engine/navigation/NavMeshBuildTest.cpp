// What goes into the mesh, when it is rebuilt, and what bad input does.
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshDebug.h"
#include "tests/engine/navigation/Street.h"

using namespace lurch::engine::core;
using namespace lurch::engine::navigation;
using namespace lurch::testing::navigation;

namespace {

// The null hit asks only for a yes or no. The 0.5 m reach means that a point slightly off the mesh
// still counts, so a spot expected to be unwalkable must lie more than 0.5 m from any mesh.
bool WalkableAt(Vec3 p) { return NavMesh::SamplePosition(p, 0.5f, nullptr); }

class NavMeshBuildTest : public ::testing::Test {
protected:
    Runtime runtime;
};

TEST_F(NavMeshBuildTest, SceneSwapDropsTheOldMesh) {
    SceneManager& scenes = runtime.Scenes();
    const int oldId = scenes.CreateScene("OldStreet");
    std::vector<SceneObject*> oldObjects{&AddStreet(runtime, oldId)};
    // The scene events are raised by hand in place of a real load, so the test controls their
    // order against the creation and destruction of objects.
    scenes.sceneLoaded.Invoke(*scenes.GetScene(oldId), LoadMode::Single);
    runtime.Frame(1.0 / 60);
    ASSERT_TRUE(WalkableAt(Vec3(50, 0, 0)));

    // The new location lies elsewhere; the old one goes as a replacing load takes it away.
    const int newId = scenes.CreateScene("NewStreet");
    AddStreet(runtime, newId, 1000);
    // The old objects are destroyed and a frame is run before sceneUnloaded is raised, so a
    // rebuild on that event no longer finds the old street.
    for (SceneObject* o : oldObjects) runtime.Destroy(o);
    runtime.Frame(1.0 / 60);
    scenes.sceneUnloaded.Invoke(SceneInfo{oldId, "OldStreet", "", -1});
    scenes.sceneLoaded.Invoke(*scenes.GetScene(newId), LoadMode::Single);
    runtime.Frame(1.0 / 60);

    EXPECT_FALSE(WalkableAt(Vec3(50, 0, 0)));
    // A 35 m reach would find any remnant of the old street, while the new one, probed at x 1050,
    // is far outside it.
    EXPECT_FALSE(NavMesh::SamplePosition(Vec3(50, 0, 0), 35, nullptr));
    EXPECT_TRUE(WalkableAt(Vec3(1050, 0, 0)));
    std::vector<Vec3> corners;
    EXPECT_FALSE(NavMesh::CalculatePath(Vec3(50, 0, 0), Vec3(60, 0, 0), &corners));
    EXPECT_TRUE(NavMesh::CalculatePath(Vec3(1050, 0, 0), Vec3(1060, 0, 0), &corners));
}

TEST_F(NavMeshBuildTest, SceneEventsRebuildFromWhatTheScenesHoldNow) {
    SceneObject& street = AddStreet(runtime);
    ASSERT_TRUE(WalkableAt(Vec3(50, 0, 0)));
    // Moving geometry is not followed by itself: the mesh is static between loads.
    street.GetTransform().SetPosition(street.GetTransform().Position() + Vec3(0, 0, 100));
    runtime.Frame(1.0 / 60);
    EXPECT_TRUE(WalkableAt(Vec3(50, 0, 0)));

    SceneManager& scenes = runtime.Scenes();
    const SceneInfo added{scenes.CreateScene("Extra"), "Extra", "", -1};
    // The Extra scene holds no geometry. Its load event serves only as the trigger, and the
    // rebuild must pick up the street at its new place, z 100. No frame runs before the query, so
    // the new mesh has to be ready by then.
    scenes.sceneLoaded.Invoke(added, LoadMode::Additive);
    EXPECT_FALSE(WalkableAt(Vec3(50, 0, 0)));
    EXPECT_TRUE(WalkableAt(Vec3(50, 0, 100)));

    street.GetTransform().SetPosition(street.GetTransform().Position() + Vec3(0, 0, 100));
    // An unload triggers a rebuild just as a load does, even when the scene that went had nothing
    // in it. The street now stands at z 200.
    scenes.sceneUnloaded.Invoke(added);
    EXPECT_TRUE(WalkableAt(Vec3(50, 0, 200)));

    street.GetTransform().SetPosition(street.GetTransform().Position() - Vec3(0, 0, 200));
    // This move back to z 0 comes with no scene event, so an explicit Build is what brings the
    // mesh up to date.
    EXPECT_TRUE(NavMesh::Build());
    EXPECT_TRUE(WalkableAt(Vec3(50, 0, 0)));
}

TEST_F(NavMeshBuildTest, OnlyEnabledSourcesOnActiveObjectsCount) {
    SceneObject& street = AddStreet(runtime);
    // This floor covers z 30 to 50 with its top at y 0, well apart from the street, so each can be
    // switched off without affecting the probe on the other.
    SceneObject& side = AddFloor(runtime, Vec3(100, -0.25f, 40), Vec3(20, 0.5f, 20));
    ASSERT_TRUE(WalkableAt(Vec3(100, 0, 40)));

    // Unlike a moved transform, a change of enabled or active state needs no scene event and no
    // Build: the next query already reflects it.
    side.GetComponent<NavMeshSource>()->SetEnabled(false);
    EXPECT_FALSE(WalkableAt(Vec3(100, 0, 40)));
    EXPECT_TRUE(WalkableAt(Vec3(50, 0, 0)));
    street.SetActive(false);
    // With one source disabled and the other's object inactive, nothing contributes, and the mesh
    // must be gone instead of staying as it last was.
    EXPECT_FALSE(NavMesh::HasMesh());
    street.SetActive(true);
    side.GetComponent<NavMeshSource>()->SetEnabled(true);
    EXPECT_TRUE(WalkableAt(Vec3(100, 0, 40)));

    // Carving and uncarving follow the obstacle the same way.
    SceneObject& box = AddObstacle(runtime, Vec3(50, 1, 0), Vec3(4, 2, 4));
    EXPECT_FALSE(WalkableAt(Vec3(50, 0, 0)));
    runtime.Destroy(&box);
    runtime.Frame(1.0 / 60);
    EXPECT_TRUE(WalkableAt(Vec3(50, 0, 0)));
}

TEST_F(NavMeshBuildTest, ANewRuntimeStartsWithoutTheOldMesh) {
    {
        // NavMesh is called statically and not through a runtime, so a mesh made for the first
        // runtime could go on answering queries after that runtime is destroyed. The inner scope
        // ends it before the second one is made.
        Runtime first;
        AddStreet(first);
        ASSERT_TRUE(NavMesh::HasMesh());
    }
    auto second = std::make_unique<Runtime>();
    EXPECT_FALSE(NavMesh::HasMesh());
    EXPECT_FALSE(WalkableAt(Vec3(50, 0, 0)));
}

TEST_F(NavMeshBuildTest, ObstaclesFollowTheirWorldTransform) {
    AddStreet(runtime);
    // A unit box under a parent stretched to 6 x 2 x 6 and turned 45 degrees, at (100, 0, 0).
    SceneObject& parent = runtime.CreateObject("Parent");
    parent.GetTransform().SetPosition(Vec3(100, 1, 0));
    parent.GetTransform().SetEulerAngles(Vec3(0, 45, 0));
    parent.GetTransform().SetLocalScale(Vec3(6, 2, 6));
    SceneObject& child = runtime.CreateObject("Box", &parent.GetTransform());
    child.AddComponent<NavMeshObstacle>();
    // Its corners point along the axes, 4.24 m out: (100 +- 4.24, 0) and (100, +-4.24).
    EXPECT_FALSE(WalkableAt(Vec3(100, 0, 3.5f)));
    // At 3.5 m out along an axis, the turned box's faces are still (4.24 - 3.5) / 1.41 = 0.52 m
    // away, and the agent radius comes on top, so a 0.5 m search finds nothing. An unturned box
    // would reach only 3 m and leave both points walkable.
    EXPECT_FALSE(WalkableAt(Vec3(103.5f, 0, 0)));
    EXPECT_TRUE(WalkableAt(Vec3(103, 0, 3))) << "beside the turned box's face";
    EXPECT_TRUE(WalkableAt(Vec3(100, 0, 5.5f)));
}

TEST_F(NavMeshBuildTest, ObstaclesCarveOnlyWhereAnAgentWouldReachThem) {
    AddStreet(runtime);
    AddObstacle(runtime, Vec3(50, 3.5f, 0), Vec3(4, 1, 4));  // a sign 3 m up: walk under it
    AddObstacle(runtime, Vec3(80, 1.5f, 0), Vec3(4, 1, 4));  // a bar at head height
    AddObstacle(runtime, Vec3(110, -3, 0), Vec3(4, 1, 4));   // something buried below
    EXPECT_TRUE(WalkableAt(Vec3(50, 0, 0)));
    // The heights decide, since all three boxes have the same footprint. The bar spans y 1 to 2
    // and leaves 1 m of headroom, the sign spans y 3 to 4, and the buried box ends at y -2.5.
    EXPECT_FALSE(WalkableAt(Vec3(80, 0, 0)));
    EXPECT_TRUE(WalkableAt(Vec3(110, 0, 0)));
}

// One floor and the scale of the parent it hangs under. A negative scale mirrors the floor, which
// is what sets the last two cases apart.
struct TriangleCase {
    const char* name;
    std::vector<Vec3> points;
    Vec3 parentScale;
    bool walkable;
};

TEST_F(NavMeshBuildTest, TriangleSourcesFaceUpWhenWoundAsDocumented) {
    // A 20 x 20 floor from two triangles, wound like (0,0,0), (0,0,1), (1,0,0).
    const std::vector<Vec3> up{Vec3(-10, 0, -10), Vec3(-10, 0, 10), Vec3(10, 0, 10),
                               Vec3(-10, 0, -10), Vec3(10, 0, 10), Vec3(10, 0, -10)};
    std::vector<Vec3> down = up;
    // Swapping the last two points of each triangle reverses its winding and so its facing, while
    // the surface covered stays the same.
    for (size_t i = 0; i < down.size(); i += 3) std::swap(down[i + 1], down[i + 2]);
    // Both negative scales reverse handedness, so the winding of the world points alone would give
    // the wrong answer. Mirrored in x, the upward floor still faces up; flipped in y, the downward
    // one is turned over and its walkable side comes out on top.
    const TriangleCase cases[] = {
        {"facing up", up, Vec3(1), true},
        {"facing down", down, Vec3(1), false},
        {"facing up, mirrored", up, Vec3(-1, 1, 1), true},
        {"facing down, flipped over", down, Vec3(1, -1, 1), true},
    };
    for (const TriangleCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh runtime for each case keeps the previous floor out of the HasMesh check.
        Runtime local;
        SceneObject& parent = local.CreateObject("Parent");
        parent.GetTransform().SetPosition(Vec3(0, 2, 0));
        parent.GetTransform().SetLocalScale(c.parentScale);
        SceneObject& floor = local.CreateObject("Floor", &parent.GetTransform());
        floor.AddComponent<NavMeshSource>().triangles = c.points;
        EXPECT_EQ(NavMesh::HasMesh(), c.walkable);
        EXPECT_EQ(NavMesh::SamplePosition(Vec3(3, 2, -4), 0.5f, nullptr), c.walkable);
    }
}

TEST_F(NavMeshBuildTest, BadTrianglesAreReportedAndTheRestIsKept) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    SceneObject& floor = runtime.CreateObject("Square");
    // Ten points make three triangles, counted from 0 in the messages, and one point over. The
    // broken triangle is therefore number 1.
    floor.AddComponent<NavMeshSource>().triangles = {
        Vec3(0, 0, 0), Vec3(0, 0, 10), Vec3(10, 0, 10),   // good
        Vec3(0, 0, 0), Vec3(nan, 0, 10), Vec3(10, 0, 0),  // broken
        Vec3(20, 0, 0), Vec3(20, 0, 10), Vec3(30, 0, 10), // good
        Vec3(1, 0, 1)};                                    // a leftover point
    LogCapture log;
    ASSERT_TRUE(NavMesh::Build());
    EXPECT_TRUE(log.Contains("NavMeshSource on 'Square': triangle 1 has a point that is not a finite number", LogLevel::Error));
    EXPECT_TRUE(log.Contains("NavMeshSource on 'Square': triangles holds 10 points", LogLevel::Error));
    EXPECT_TRUE(WalkableAt(Vec3(3, 0, 7)));
    // The first triangle covers the half of the square where z is greater than x. The point (8, 2)
    // lies about 4.2 m from that half, so only the broken triangle could have made it walkable.
    EXPECT_FALSE(WalkableAt(Vec3(8, 0, 2))) << "the broken triangle's half";
    EXPECT_TRUE(WalkableAt(Vec3(23, 0, 7)));
}

TEST_F(NavMeshBuildTest, GeometryTooLargeForTheGridFailsCleanly) {
    AddFloor(runtime, Vec3(0, -0.25f, 0), Vec3(100000, 0.5f, 100000));
    LogCapture log;
    NavMeshBuildResult result = NavMesh::Build();
    // The failure is reported both in the result and in the log, and the error names cellSize, the
    // setting to change for so large an area. No partial mesh is left behind.
    EXPECT_FALSE(result.ok);
    EXPECT_NE(result.error.find("cellSize"), std::string::npos) << result.error;
    EXPECT_TRUE(log.Contains("Navigation mesh not built", LogLevel::Error));
    EXPECT_FALSE(NavMesh::HasMesh());
}

TEST_F(NavMeshBuildTest, NothingWalkableBuildsNoMesh) {
    LogCapture quiet;
    NavMeshBuildResult empty = NavMesh::Build();
    // Having nothing to walk on is not an error: the build succeeds with zero polygons, and
    // callers learn from HasMesh that there is no mesh.
    EXPECT_TRUE(empty.ok);
    EXPECT_EQ(empty.polygonCount, 0);
    EXPECT_FALSE(NavMesh::HasMesh());
    // A floor narrower than the agent leaves no room to stand.
    AddFloor(runtime, Vec3(0, -0.25f, 0), Vec3(0.6f, 0.5f, 30));
    NavMeshBuildResult narrow = NavMesh::Build();
    EXPECT_TRUE(narrow.ok);
    // The source is counted even though nothing of it remains: 0.6 m of width less 0.4 m of agent
    // radius on each side is below zero.
    EXPECT_EQ(narrow.sourceCount, 1);
    EXPECT_FALSE(NavMesh::HasMesh());
}

TEST_F(NavMeshBuildTest, SettingsTakeEffectAtTheNextQueryAndBadOnesAreRefused) {
    AddStreet(runtime);
    NavMeshHit hit;
    ASSERT_TRUE(NavMesh::SamplePosition(Vec3(100, 0, -15), 35, &hit));
    EXPECT_NEAR(hit.position.z, -STREET_HALF_WIDTH + 0.4f, 0.3f);

    NavMeshSettings wide = NavMesh::Settings();
    wide.agentRadius = 1.5f;
    // No Build follows, yet the query below must already see the wider radius: the nearest point
    // moves from 0.4 m to 1.5 m inside the street's edge.
    ASSERT_TRUE(NavMesh::SetSettings(wide));
    ASSERT_TRUE(NavMesh::SamplePosition(Vec3(100, 0, -15), 35, &hit));
    EXPECT_NEAR(hit.position.z, -STREET_HALF_WIDTH + 1.5f, 0.3f);

    struct Bad {
        const char* field;
        void (*spoil)(NavMeshSettings&);
    };
    // Each entry spoils a single field, so the error can be checked for naming that very field.
    const Bad bad[] = {
        {"agentRadius", [](NavMeshSettings& s) { s.agentRadius = -1; }},
        {"agentHeight", [](NavMeshSettings& s) { s.agentHeight = 0; }},
        {"agentMaxSlope", [](NavMeshSettings& s) { s.agentMaxSlope = 90; }},
        {"cellSize", [](NavMeshSettings& s) { s.cellSize = std::numeric_limits<float>::quiet_NaN(); }},
        {"cellHeight", [](NavMeshSettings& s) { s.cellHeight = 0; }},
        {"pathEndDistance", [](NavMeshSettings& s) { s.pathEndDistance = -2; }},
    };
    for (const Bad& b : bad) {
        SCOPED_TRACE(b.field);
        // Every round starts from the accepted settings, so comparing with wide afterwards shows
        // that a refusal changes nothing, not even the fields that were valid.
        NavMeshSettings s = wide;
        b.spoil(s);
        LogCapture log;
        EXPECT_FALSE(NavMesh::SetSettings(s));
        EXPECT_TRUE(log.Contains(std::string("NavMeshSettings.") + b.field, LogLevel::Error));
        EXPECT_EQ(NavMesh::Settings(), wide);
    }
    EXPECT_TRUE(NavMesh::HasMesh());
}

TEST_F(NavMeshBuildTest, DebugLinesOutlineTheMeshAndFollowThePath) {
    AddStreet(runtime);
    AddObstacle(runtime, Vec3(100, 1, 0), Vec3(4, 2, 4));
    const float r = NavMesh::Settings().agentRadius;
    float outline = 0;
    int inner = 0;
    // The colour tells the two kinds of edge apart. Boundary edges add up to the outline length,
    // while edges inside the mesh are only counted, as their number depends on how the area is
    // split into polygons.
    NavMeshDebug::DrawMesh([&](const Vec3& a, const Vec3& b, const Color& color) {
        EXPECT_TRUE(WalkableAt(a));
        EXPECT_TRUE(WalkableAt(b));
        if (color == NavMeshDebug::BOUNDARY_EDGE)
            outline += glm::distance(a, b);
        else
            ++inner;
    });
    // The street less the radius all round, plus the hole round the box.
    const float expected = 2 * (STREET_LENGTH - 2 * r) + 2 * (2 * STREET_HALF_WIDTH - 2 * r) + 4 * (4 + 2 * r);
    // The hole is the 4 m box grown by the radius on both sides, so with a radius of 0.4 it adds 4
    // * 4.8 = 19.2 m. The 3 % slack allows for edges that land on the voxel grid.
    EXPECT_NEAR(outline, expected, 0.03f * expected);
    EXPECT_GT(inner, 0);

    std::vector<Vec3> corners;
    ASSERT_TRUE(NavMesh::CalculatePath(Vec3(90, 0, 0), Vec3(110, 0, 0), &corners));
    std::vector<std::pair<Vec3, Vec3>> segments;
    NavMeshDebug::DrawPath(corners, [&](const Vec3& a, const Vec3& b, const Color& color) {
        EXPECT_EQ(color, NavMeshDebug::PATH);
        segments.emplace_back(a, b);
    });
    // A path of n corners is drawn as n - 1 segments, each starting where the one before ended.
    // This check must stop the test on a mismatch, because the loop below indexes corners by
    // segment.
    ASSERT_EQ(segments.size(), corners.size() - 1);
    for (size_t i = 0; i < segments.size(); ++i) {
        EXPECT_EQ(segments[i].first, corners[i]);
        EXPECT_EQ(segments[i].second, corners[i + 1]);
    }
}

} // namespace
