// Scene files that carry navigation components, loaded for real: the mesh follows the loads.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/core/SceneManager.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavigationTypes.h"
#include "engine/navigation/PathFollower.h"
#include "tests/engine/navigation/Street.h"
#include "tests/support/TempDir.h"

using namespace lurch::engine::core;
using namespace lurch::engine::navigation;
using namespace lurch::testing::navigation;

namespace {

// A street with a parked car across the walker's way to the goal.
constexpr const char* OLD_STREET = R"({"name": "old_street", "objects": [
  {"name": "Street", "position": [150, -0.25, 0],
   "components": [{"type": "NavMeshSource", "fields": {"size": [300, 0.5, 20]}}]},
  {"name": "Car", "position": [50, 0.9, 0], "rotation": [0, 80, 0],
   "components": [{"type": "NavMeshObstacle", "fields": {"size": [4.5, 1.8, 1.9]}}]},
  {"name": "Goal", "position": [60, 0, 0]},
  {"name": "Walker", "position": [40, 0, 0],
   "components": [{"type": "PathFollower", "fields": {"destination": "/Goal", "speed": 4, "cornerThreshold": 0.3}}]}
]})";

// A square of ground given as triangles, far from the old street.
constexpr const char* NEW_SQUARE = R"({"name": "new_square", "objects": [
  {"name": "Square", "position": [1000, 0, 0], "components": [{"type": "NavMeshSource", "fields": {"triangles": [
    [-20, 0, -20], [-20, 0, 20], [20, 0, 20], [-20, 0, -20], [20, 0, 20], [20, 0, -20]]}}]}
]})";

class NavMeshSceneLoadTest : public ::testing::Test {
protected:
    // The types must be registered before a scene is loaded, since the scene files refer to
    // components by type name.
    void SetUp() override { RegisterNavigationTypes(); }
    std::string Write(const std::string& name, const char* text) {
        const auto path = dir.Path() / name;
        // The stream is a temporary, so it is flushed and closed at the end of this statement and
        // the file is complete before LoadScene reads it.
        std::ofstream(path) << text;
        return path.string();
    }
    lurch::testing::TempDir dir;
    // Declared after dir and therefore destroyed before it, so the scene files outlive the runtime
    // that loaded them.
    Runtime runtime;
};

TEST_F(NavMeshSceneLoadTest, LoadedSceneGetsItsMeshAndReplacingItDropsIt) {
    ASSERT_TRUE(runtime.Scenes().LoadScene(Write("old_street.json", OLD_STREET)));
    EXPECT_TRUE(NavMesh::SamplePosition(Vec3(100, 0, 0), 0.5f, nullptr));
    EXPECT_FALSE(NavMesh::SamplePosition(Vec3(50, 0, 0), 0.5f, nullptr)) << "the car is carved out";

    // The walker goes round the car to its goal.
    SceneObject* walker = runtime.Find("Walker");
    ASSERT_NE(walker, nullptr);
    auto& follower = *walker->GetComponent<PathFollower>();
    // The walker takes up its destination field only when a frame runs, so HasCorner is still
    // false before the first one; without the frame == 0 case the loop would end at once. The 600
    // frames are 10 s, ample for about 20 m at 4 m/s.
    for (int frame = 0; frame < 600 && (frame == 0 || follower.HasCorner()); ++frame) runtime.Frame(1.0 / 60);
    // Three corners are the least that can bend round the car: the start, a turn and the goal. The
    // list can still be read after arrival.
    EXPECT_GE(follower.Corners().size(), 3u);
    // The walker stops within its cornerThreshold of 0.3 m, and 0.01 m is allowed on top.
    EXPECT_LE(Flat(walker->GetTransform().Position(), Vec3(60, 0, 0)), 0.31f);

    ASSERT_TRUE(runtime.Scenes().LoadScene(Write("new_square.json", NEW_SQUARE)));
    EXPECT_FALSE(NavMesh::SamplePosition(Vec3(100, 0, 0), 35, nullptr));
    NavMeshHit hit;
    ASSERT_TRUE(NavMesh::SamplePosition(Vec3(1010, 2, 5), 35, &hit));
    EXPECT_LE(Flat(hit.position, Vec3(1010, 0, 5)), 0.01f);
    std::vector<Vec3> corners;
    // The route runs along the diagonal that the square's two triangles share, so they must have
    // been joined into one walkable area.
    EXPECT_TRUE(NavMesh::CalculatePath(Vec3(990, 0, -10), Vec3(1010, 0, 10), &corners));
}

TEST_F(NavMeshSceneLoadTest, AdditiveLoadAndUnloadAddAndRemoveGeometry) {
    ASSERT_TRUE(runtime.Scenes().LoadScene(Write("old_street.json", OLD_STREET)));
    auto added = runtime.Scenes().LoadScene(Write("new_square.json", NEW_SQUARE), LoadMode::Additive);
    ASSERT_TRUE(added);
    EXPECT_TRUE(NavMesh::SamplePosition(Vec3(100, 0, 0), 0.5f, nullptr));
    EXPECT_TRUE(NavMesh::SamplePosition(Vec3(1000, 0, 0), 0.5f, nullptr));

    // The unload is asynchronous, so frames are run before the mesh is checked. Only the square
    // may go; the street from the other scene has to survive the rebuild.
    runtime.Scenes().UnloadSceneAsync(added.sceneId);
    runtime.Frame(1.0 / 60);
    runtime.Frame(1.0 / 60);
    EXPECT_TRUE(NavMesh::SamplePosition(Vec3(100, 0, 0), 0.5f, nullptr));
    EXPECT_FALSE(NavMesh::SamplePosition(Vec3(1000, 0, 0), 0.5f, nullptr));
}

} // namespace
