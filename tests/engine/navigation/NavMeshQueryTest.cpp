// Nearest points and paths on a street with boxes.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/navigation/NavMesh.h"
#include "tests/engine/navigation/Street.h"

using namespace lurch::engine::core;
using namespace lurch::engine::navigation;
using namespace lurch::testing::navigation;

namespace {

const NavMeshSettings DEFAULTS{};
// Corners and edges land on the voxel grid, and contours may cut a cell corner.
const float GRID_SLACK = 1.5f * DEFAULTS.cellSize;

class NavMeshQueryTest : public ::testing::Test {
protected:
    Runtime runtime;
};

// On the street's surface, inside its outline less the agent radius, outside every obstacle.
void ExpectOnStreet(const Vec3& p, const std::vector<const NavMeshObstacle*>& obstacles = {}) {
    const float r = DEFAULTS.agentRadius;
    EXPECT_GE(p.y, -0.01f);
    EXPECT_LE(p.y, DEFAULTS.cellHeight + 0.05f);
    EXPECT_GE(p.x, r - GRID_SLACK);
    EXPECT_LE(p.x, STREET_LENGTH - r + GRID_SLACK);
    EXPECT_GE(p.z, -STREET_HALF_WIDTH + r - GRID_SLACK);
    EXPECT_LE(p.z, STREET_HALF_WIDTH - r + GRID_SLACK);
    for (const NavMeshObstacle* o : obstacles) EXPECT_FALSE(SegmentOverBox(p, p, *o, 0.0f)) << "inside an obstacle";
}

struct SampleCase {
    const char* name;
    Vec3 point;
    float maxDistance;
    bool hit;
    Vec3 nearest; // where the nearest point should be when there is a hit
};

TEST_F(NavMeshQueryTest, NearestPointIsOnTheMeshAndWithinTheDistance) {
    AddStreet(runtime);
    // Box at x 48..52, z -2..2: its mesh edge is the agent radius outside it.
    const auto& box = *AddObstacle(runtime, Vec3(50, 1, 0), Vec3(4, 2, 4)).GetComponent<NavMeshObstacle>();
    const float r = DEFAULTS.agentRadius;
    const SampleCase cases[] = {
        {"above the street", Vec3(100, 3, 2), 35, true, Vec3(100, 0, 2)},
        {"beside the street", Vec3(100, 0, -15), 35, true, Vec3(100, 0, -STREET_HALF_WIDTH + r)},
        {"past its end", Vec3(310, 0, 3), 35, true, Vec3(STREET_LENGTH - r, 0, 3)},
        {"inside a box", Vec3(50, 0, 1.5f), 35, true, Vec3(50, 0, 2 + r)},
        {"beyond the distance", Vec3(100, 0, -50), 35, false, {}},
        {"just beyond the distance", Vec3(100, 0, -15), 5.0f, false, {}},
        {"just within the distance", Vec3(100, 0, -15), 5.8f, true, Vec3(100, 0, -STREET_HALF_WIDTH + r)},
        {"negative distance", Vec3(100, 0, 0), -1, false, {}},
        {"not a number", Vec3(std::numeric_limits<float>::quiet_NaN(), 0, 0), 35, false, {}},
    };
    for (const SampleCase& c : cases) {
        SCOPED_TRACE(c.name);
        NavMeshHit hit;
        hit.hit = !c.hit; // must be overwritten either way
        const bool found = NavMesh::SamplePosition(c.point, c.maxDistance, &hit);
        EXPECT_EQ(found, c.hit);
        EXPECT_EQ(hit.hit, c.hit);
        if (!c.hit || !found) continue;
        ExpectOnStreet(hit.position, {&box});
        EXPECT_NEAR(hit.distance, glm::distance(hit.position, c.point), 1e-3f);
        EXPECT_LE(hit.distance, c.maxDistance);
        EXPECT_LE(Flat(hit.position, c.nearest), GRID_SLACK);
    }
}

TEST_F(NavMeshQueryTest, NearestPointSearchesEveryDirectionAndPicksTheNearestFloor) {
    AddStreet(runtime);
    // A raised platform beside the street: from above it, it is nearer than the street.
    AddFloor(runtime, Vec3(100, 2.75f, 20), Vec3(10, 0.5f, 6));
    NavMeshHit hit;
    ASSERT_TRUE(NavMesh::SamplePosition(Vec3(100, 4, 18), 35, &hit));
    EXPECT_NEAR(hit.position.y, 3, 0.2f);
    EXPECT_NEAR(hit.position.z, 18, GRID_SLACK);
    ASSERT_TRUE(NavMesh::SamplePosition(Vec3(100, -1, 5), 35, &hit)); // below the street
    EXPECT_NEAR(hit.position.y, 0, 0.2f);
    EXPECT_NEAR(hit.distance, 1, 0.2f);
    EXPECT_TRUE(NavMesh::SamplePosition(Vec3(100, 0, 0), 1, nullptr));
}

struct AroundCase {
    const char* name;
    Vec3 center;
    Vec3 size;
    float yaw;
};

TEST_F(NavMeshQueryTest, PathAroundAnObstacleKeepsClearOfItAndRunsFromStartToGoal) {
    // Each box blocks the street from its -z side, leaving a gap on the +z side.
    const AroundCase cases[] = {
        {"square on", Vec3(50, 1, -3), Vec3(2, 2, 14), 0},
        {"turned", Vec3(50, 1, -3.5f), Vec3(2, 2, 14), 30},
        {"tall and thin", Vec3(50, 3, -2), Vec3(0.3f, 6, 16), 0},
    };
    for (const AroundCase& c : cases) {
        SCOPED_TRACE(c.name);
        Runtime local;
        AddStreet(local);
        const auto& box = *AddObstacle(local, c.center, c.size, c.yaw).GetComponent<NavMeshObstacle>();
        const Vec3 start(40, 0, -5), goal(62, 0, -5);
        std::vector<Vec3> corners;
        ASSERT_TRUE(NavMesh::CalculatePath(start, goal, &corners));
        ASSERT_GE(corners.size(), 3u) << "a straight line would cross the box";
        EXPECT_LE(Flat(corners.front(), start), 1e-3f);
        EXPECT_LE(Flat(corners.back(), goal), 1e-3f);
        for (size_t i = 1; i < corners.size(); ++i) {
            // Corners sit on the voxel grid and contours may cut a cell's corner, so the full
            // agent radius is not kept everywhere; a quarter of it is.
            EXPECT_FALSE(SegmentOverBox(corners[i - 1], corners[i], box, -DEFAULTS.agentRadius / 4)) << "segment " << i;
            ExpectOnStreet(corners[i]);
        }
        EXPECT_GT(PathLength(corners), glm::distance(start, goal) + 1);
    }
}

TEST_F(NavMeshQueryTest, PathOnOpenStreetIsTheStraightLine) {
    AddStreet(runtime);
    const Vec3 start(10, 0, -3), goal(280, 0, 4);
    std::vector<Vec3> corners;
    ASSERT_TRUE(NavMesh::CalculatePath(start, goal, &corners));
    ASSERT_EQ(corners.size(), 2u);
    EXPECT_LE(Flat(corners.front(), start), 1e-3f);
    EXPECT_LE(Flat(corners.back(), goal), 1e-3f);
}

TEST_F(NavMeshQueryTest, PathEndsNearTheMeshAreTakenOntoIt) {
    AddStreet(runtime);
    // 0.3 m outside the mesh's edge, and 1.2 m above the surface (a character's hips).
    const Vec3 start(20, 1.2f, -STREET_HALF_WIDTH + 0.1f), goal(30, 0, STREET_HALF_WIDTH - 0.1f);
    std::vector<Vec3> corners;
    ASSERT_TRUE(NavMesh::CalculatePath(start, goal, &corners));
    ExpectOnStreet(corners.front());
    ExpectOnStreet(corners.back());
    EXPECT_NEAR(corners.front().x, 20, GRID_SLACK);
    EXPECT_NEAR(corners.back().x, 30, GRID_SLACK);
}

struct UnreachableCase {
    const char* name;
    Vec3 start;
    Vec3 goal;
};

TEST_F(NavMeshQueryTest, UnreachableOrOffMeshEndsGiveNoCorners) {
    AddStreet(runtime);
    AddFloor(runtime, Vec3(405, -0.25f, 0), Vec3(10, 0.5f, 10));           // an island past the street's end
    AddObstacle(runtime, Vec3(150, 1, 0), Vec3(1, 2, 2 * STREET_HALF_WIDTH + 2)); // a wall across the street
    // A wall with a gap narrower than the agent: 0.5 m at z 9.5..10.
    AddObstacle(runtime, Vec3(250, 1, -0.25f), Vec3(1, 2, 19.5f));
    NavMeshHit island;
    ASSERT_TRUE(NavMesh::SamplePosition(Vec3(405, 0, 0), 1, &island)) << "the island has a mesh of its own";
    const UnreachableCase cases[] = {
        {"goal on an island", Vec3(10, 0, 0), Vec3(405, 0, 0)},
        {"goal behind a wall", Vec3(100, 0, 0), Vec3(200, 0, 0)},
        {"start behind a wall", Vec3(200, 0, 0), Vec3(100, 0, 0)},
        {"gap too narrow to pass", Vec3(230, 0, 0), Vec3(270, 0, 0)},
        {"goal high above the street", Vec3(10, 0, 0), Vec3(20, 5, 0)},
        {"goal well beside the street", Vec3(10, 0, 0), Vec3(20, 0, -STREET_HALF_WIDTH - 3)},
        {"start well beside the street", Vec3(20, 0, STREET_HALF_WIDTH + 3), Vec3(10, 0, 0)},
        {"goal not a number", Vec3(10, 0, 0), Vec3(std::numeric_limits<float>::infinity(), 0, 0)},
    };
    for (const UnreachableCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Vec3> corners{Vec3(1), Vec3(2)};
        EXPECT_FALSE(NavMesh::CalculatePath(c.start, c.goal, &corners));
        EXPECT_TRUE(corners.empty());
    }
    std::vector<Vec3> corners;
    EXPECT_TRUE(NavMesh::CalculatePath(Vec3(10, 0, 0), Vec3(140, 0, 0), &corners)) << "this side of the wall is open";
}

TEST_F(NavMeshQueryTest, GapWideEnoughForTheAgentIsUsed) {
    AddStreet(runtime);
    // A wall leaving 2 m free at z 8..10.
    AddObstacle(runtime, Vec3(100, 1, -1), Vec3(1, 2, 18));
    std::vector<Vec3> corners;
    ASSERT_TRUE(NavMesh::CalculatePath(Vec3(90, 0, 0), Vec3(110, 0, 0), &corners));
    bool throughGap = false;
    for (const Vec3& c : corners) throughGap |= c.z > 8 && std::abs(c.x - 100) < 2;
    EXPECT_TRUE(throughGap);
}

TEST_F(NavMeshQueryTest, QueriesWithoutAnyMeshFindNothing) {
    EXPECT_FALSE(NavMesh::HasMesh());
    NavMeshHit hit;
    EXPECT_FALSE(NavMesh::SamplePosition(Vec3(0), 100, &hit));
    EXPECT_FALSE(hit.hit);
    std::vector<Vec3> corners{Vec3(1)};
    EXPECT_FALSE(NavMesh::CalculatePath(Vec3(0), Vec3(1), &corners));
    EXPECT_TRUE(corners.empty());
}

} // namespace
