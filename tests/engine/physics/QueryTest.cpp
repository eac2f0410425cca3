/*
 * Checks the static Physics queries (rays, sphere casts and overlaps) against scenes whose
 * distances can be worked out by hand. Most scenes are walls facing the origin across the z axis,
 * told apart by layer and trigger flag. Queries are made without stepping first in nearly all
 * tests, so the world has to take in new and changed objects by the time it is asked. The last
 * tests use a runtime without a world and count what is logged.
 */
#include "engine/core/Log.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace lurch::engine::physics::testing {
namespace {

using QueryTest = PhysicsFixture;

constexpr int WALLS = 3;
// The queries take a bit per layer: layer 3 is 1 << 3 = 8.
constexpr uint32_t WALL_MASK = 1u << WALLS;

// A wall whose near face is the plane z = nearZ.
SceneObject& Wall(PhysicsFixture& f, core::Runtime& runtime, float nearZ, int layer = WALLS) {
    (void)f;
    SceneObject& wall = runtime.CreateObject("wall");
    // The wall is 1 m thick, so its centre lies half a metre behind the near face.
    wall.GetTransform().SetPosition(Vec3(0, 0, nearZ + 0.5f));
    wall.AddComponent<BoxCollider>().SetSize(Vec3(10, 10, 1));
    wall.SetLayer(layer);
    return wall;
}

// The expected distance is that of the sphere's centre, wallZ - origin.z - radius: the third case
// gives 3 - 1 - 0.25 = 1.75.
struct CastCase {
    float radius;
    Vec3 origin;
    float wallZ;
    float expected; // how far the sphere travels before it touches
};

TEST_F(QueryTest, SphereCastStopsWhereTheSphereTouchesTheWall) {
    const CastCase cases[] = {
        {0.5f, Vec3(0), 5, 4.5f},
        {1.0f, Vec3(0, 1.5f, 0), 8, 7},
        {0.25f, Vec3(2, -1, 1), 3, 1.75f},
    };
    for (const CastCase& c : cases) {
        SCOPED_TRACE(c.radius);
        SceneObject& wall = Wall(*this, runtime, c.wallZ);
        RaycastHit hit;
        ASSERT_TRUE(Physics::SphereCast(c.origin, c.radius, Vec3(0, 0, 1), hit, 20, WALL_MASK));
        EXPECT_NEAR(hit.distance, c.expected, 0.01f);
        EXPECT_NEAR(hit.point.z, c.wallZ, 0.01f) << "on the wall's face";
        EXPECT_NEAR(hit.normal.z, -1, 1e-3f) << "facing the caster";
        EXPECT_EQ(hit.collider, wall.GetComponent<Collider>());
        // A wall has a collider but no Rigidbody, so the hit must leave this null.
        EXPECT_EQ(hit.rigidbody, nullptr);
        // Each wall goes before the next case, or the one at z = 5 would stop the cast meant for
        // the one at 8.
        runtime.DestroyImmediate(&wall);
    }
}

TEST_F(QueryTest, CastsRespectLayerMaskDistanceAndTriggers) {
    Wall(*this, runtime, 5);
    // The fence is a trigger on layer 4 that stands in front of the wall, so which of the two is
    // hit shows how each filter worked.
    SceneObject& fence = Wall(*this, runtime, 2, 4);
    fence.GetComponent<Collider>()->SetIsTrigger(true);
    RaycastHit hit;
    // Clears the bits of both layers, so neither the fence nor the wall may be found.
    EXPECT_FALSE(Physics::SphereCast(Vec3(0), 0.5f, Vec3(0, 0, 1), hit, 20, ~WALL_MASK & ~(1u << 4)))
        << "masked out";
    // The sphere would touch the wall after 5 - 0.5 = 4.5, just past the 4 allowed.
    EXPECT_FALSE(Physics::SphereCast(Vec3(0), 0.5f, Vec3(0, 0, 1), hit, 4, WALL_MASK)) << "out of reach";
    ASSERT_TRUE(Physics::SphereCast(Vec3(0), 0.5f, Vec3(0, 0, 1), hit));
    EXPECT_NEAR(hit.distance, 1.5f, 0.01f) << "triggers count by default";
    // With triggers ignored the cast passes the fence at 2 and reaches the wall behind it, 4.5
    // instead of 1.5.
    ASSERT_TRUE(Physics::SphereCast(Vec3(0), 0.5f, Vec3(0, 0, 1), hit, 20, Physics::ALL_LAYERS,
                                    QueryTriggerInteraction::Ignore));
    EXPECT_NEAR(hit.distance, 4.5f, 0.01f);
    // The direction is 3 long, yet the distance must come back in metres: 5, and not 5 / 3.
    ASSERT_TRUE(Physics::Raycast(Vec3(0), Vec3(0, 0, 3), hit, 20, WALL_MASK));
    EXPECT_NEAR(hit.distance, 5, 1e-3f) << "a ray needs no unit direction";
}

TEST_F(QueryTest, SphereCastIgnoresWhatItStartsIn) {
    // This wall fills z from -0.2 to 0.8, so the cast begins inside it and must report the far
    // one.
    SceneObject& near = Wall(*this, runtime, -0.2f); // the sphere's origin is inside it
    SceneObject& far = Wall(*this, runtime, 6);
    RaycastHit hit;
    ASSERT_TRUE(Physics::SphereCast(Vec3(0), 0.5f, Vec3(0, 0, 1), hit));
    EXPECT_EQ(hit.collider, far.GetComponent<Collider>());
    (void)near;
}

TEST_F(QueryTest, RaycastFindsThePartOfACompoundAndItsBody) {
    SceneObject& runner = Object("runner", Vec3(0, 5, 0));
    Rigidbody& body = runner.AddComponent<Rigidbody>();
    body.SetUseGravity(false);
    // The two colliders are on children without bodies of their own, so they count as parts of the
    // runner's body. A hit must name the child in its collider and the parent's body in its
    // rigidbody.
    Object("head", Vec3(0, 6, 0), &runner.GetTransform()).AddComponent<SphereCollider>().SetRadius(0.2f);
    Object("legs", Vec3(0, 4, 0), &runner.GetTransform()).AddComponent<BoxCollider>().SetSize(Vec3(0.4f));
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vec3(0, 4, -5), Vec3(0, 0, 1), hit));
    EXPECT_EQ(hit.collider->GetSceneObject().Name(), "legs");
    EXPECT_EQ(hit.rigidbody, &body);
    // The box is 0.4 m deep and the ray starts at z = -5, so it meets the face at -0.2 after 4.8.
    // The head's radius of 0.2 gives the same distance below.
    EXPECT_NEAR(hit.distance, 4.8f, 1e-3f);
    ASSERT_TRUE(Physics::Raycast(Vec3(0, 6, -5), Vec3(0, 0, 1), hit));
    EXPECT_EQ(hit.collider->GetSceneObject().Name(), "head");
    EXPECT_NEAR(hit.distance, 4.8f, 1e-3f);
}

TEST_F(QueryTest, OverlapsListWhatIsInsideInEnableOrder) {
    SceneObject& a = Ball("a", Vec3(0, 5, 0), 0.5f);
    SceneObject& b = Box("b", Vec3(1.5f, 5, 0), Vec3(1));
    SceneObject& far = Ball("far", Vec3(10, 5, 0), 0.5f);
    SceneObject& zone = Object("zone", Vec3(0, 5, 1));
    // The zone's centre is about 1.12 m from the query's centre, inside the 1.2 m radius, so it is
    // found whatever its own radius.
    zone.AddComponent<SphereCollider>().SetIsTrigger(true);
    b.SetLayer(6);
    (void)far;
    auto all = Physics::OverlapSphere(Vec3(0.5f, 5, 0), 1.2f);
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0], a.GetComponent<Collider>());
    EXPECT_EQ(all[1], b.GetComponent<Collider>());
    EXPECT_EQ(all[2], zone.GetComponent<Collider>());
    // The mask drops b on layer 6 and the trigger setting drops the zone, which leaves only a.
    EXPECT_EQ(Physics::OverlapSphere(Vec3(0.5f, 5, 0), 1.2f, ~(1u << 6), QueryTriggerInteraction::Ignore),
              std::vector<Collider*>{a.GetComponent<Collider>()});
    // A box turned 45° about Y reaches b's corner only when turned.
    auto boxed = Physics::OverlapBox(Vec3(2.6f, 5, 0), Vec3(0.5f, 0.5f, 0.5f), core::EulerToQuat(Vec3(0, 45, 0)));
    // Box b ends at x = 2. Unturned, the query box starts at 2.6 - 0.5 = 2.1 and misses; turned,
    // its corner reaches 2.6 - 0.71 = 1.89.
    EXPECT_EQ(boxed, std::vector<Collider*>{b.GetComponent<Collider>()});
    EXPECT_TRUE(Physics::OverlapBox(Vec3(2.6f, 5, 0), Vec3(0.5f)).empty());
}

TEST_F(QueryTest, QueriesSeeObjectsCreatedAndMovedThisFrame) {
    SceneObject& wall = Wall(*this, runtime, 5);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vec3(0), Vec3(0, 0, 1), hit));
    EXPECT_NEAR(hit.distance, 5, 1e-3f);
    // No step is run between the queries, so the move itself must be noticed. The centre at 3.5
    // puts the near face at 3.
    wall.GetTransform().SetPosition(Vec3(0, 0, 3.5f));
    ASSERT_TRUE(Physics::Raycast(Vec3(0), Vec3(0, 0, 1), hit));
    EXPECT_NEAR(hit.distance, 3, 1e-3f);
    // Growing the depth to 3 about the same centre brings the near face to 3.5 - 1.5 = 2.
    wall.GetComponent<BoxCollider>()->SetSize(Vec3(10, 10, 3));
    ASSERT_TRUE(Physics::Raycast(Vec3(0), Vec3(0, 0, 1), hit));
    EXPECT_NEAR(hit.distance, 2, 1e-3f) << "a resized collider is rebuilt";
    // Between two queries with nothing else changed, its parent moves.
    SceneObject& frame = runtime.CreateObject("frame");
    wall.GetTransform().SetParent(&frame.GetTransform());
    // The new parent stands at the origin, so attaching the wall to it must leave the distance at
    // 2.
    ASSERT_TRUE(Physics::Raycast(Vec3(0), Vec3(0, 0, 1), hit, 20, WALL_MASK));
    EXPECT_NEAR(hit.distance, 2, 1e-3f);
    // Only the parent's transform is touched, so the wall's own local position stays as it was
    // while its face moves from 2 to 3.
    frame.GetTransform().SetPosition(Vec3(0, 0, 1));
    ASSERT_TRUE(Physics::Raycast(Vec3(0), Vec3(0, 0, 1), hit, 20, WALL_MASK));
    EXPECT_NEAR(hit.distance, 3, 1e-3f) << "moved with its parent";
}

TEST_F(QueryTest, TriangleMeshGroundIsHitAndHoldsBodies) {
    SceneObject& ground = Object("ground", Vec3(0, 1, 0));
    ground.GetTransform().SetLocalScale(Vec3(10, 1, 10));
    // A 2×2 square, scaled to 20×20, sloping up towards +X by 1 m per 20.
    ground.AddComponent<MeshCollider>().SetMesh({Vec3(-1, -0.5f, -1), Vec3(1, 0.5f, -1), Vec3(1, 0.5f, 1), Vec3(-1, -0.5f, 1)},
                                                {0, 2, 1, 0, 3, 2});
    RaycastHit hit;
    // This ray comes down on the diagonal that the two triangles share, so it also shows that
    // there is no gap between them. The slope passes through the object's own height of 1 there.
    ASSERT_TRUE(Physics::Raycast(Vec3(0, 5, 0), Vec3(0, -1, 0), hit));
    EXPECT_NEAR(hit.point.y, 1, 1e-3f);
    EXPECT_EQ(hit.collider, ground.GetComponent<Collider>());
    SceneObject& box = Box("box", Vec3(0, 3, 0), Vec3(1));
    // Held in x and kept upright, the box cannot slide downhill or tilt, so its resting height can
    // be calculated.
    Body(box).SetConstraints(RigidbodyConstraints::FreezeRotation | RigidbodyConstraints::FreezePositionX);
    Step(120);
    // The level box touches with its uphill edge, 0.5 m from the centre, where the slope is 0.5 /
    // 20 = 0.025 higher than in the middle.
    EXPECT_NEAR(Position(box).y, 1.5f + 0.025f, 0.02f) << "rests on the slope";
}

TEST_F(QueryTest, BadMeshIsReportedWithTheIndexAndTakesNoPart) {
    core::LogCapture log;
    SceneObject& ground = Object("broken ground", Vec3(0));
    ground.AddComponent<MeshCollider>().SetMesh({Vec3(0), Vec3(1, 0, 0), Vec3(0, 0, 1)}, {0, 1, 7});
    RaycastHit hit;
    // The ray passes through the triangle the three vertices would form, so a hit would mean that
    // the bad mesh had been used after all.
    EXPECT_FALSE(Physics::Raycast(Vec3(0.2f, 5, 0.2f), Vec3(0, -1, 0), hit));
    EXPECT_TRUE(log.Contains("MeshCollider on broken ground: triangles[2] = 7 is outside the 3 vertices"))
        << (log.Messages().empty() ? "" : log.Messages()[0]);
}

TEST_F(QueryTest, DegenerateQueriesFindNothing) {
    // The wall gives the queries below something to find, so an empty result comes from the bad
    // argument and not from an empty scene.
    Wall(*this, runtime, 5);
    RaycastHit hit;
    EXPECT_FALSE(Physics::Raycast(Vec3(0), Vec3(0), hit));
    EXPECT_FALSE(Physics::Raycast(Vec3(std::nanf("")), Vec3(0, 0, 1), hit));
    EXPECT_FALSE(Physics::SphereCast(Vec3(0), -1, Vec3(0, 0, 1), hit));
    EXPECT_FALSE(Physics::SphereCast(Vec3(0), 0.5f, Vec3(0, 0, 1), hit, -3));
    EXPECT_TRUE(Physics::OverlapSphere(Vec3(0), std::nanf("")).empty());
}

// Uses plain TEST and not the fixture, which would create a world. A ray and a sphere cast share
// one error between them.
TEST(PhysicsWithoutWorld, QueriesLogOnceAndFindNothing) {
    core::Runtime runtime;
    core::LogCapture log;
    RaycastHit hit;
    EXPECT_FALSE(Physics::Raycast(Vec3(0), Vec3(0, 0, 1), hit));
    EXPECT_FALSE(Physics::SphereCast(Vec3(0), 1, Vec3(0, 0, 1), hit));
    EXPECT_EQ(log.Messages(core::LogLevel::Error).size(), 1u);
}

} // namespace
} // namespace lurch::engine::physics::testing

namespace {

// A runtime without a world says so once, and every new runtime (even at the old one's
// address) says so again.
TEST(QueriesWithoutAWorld, FindNothingAndSayWhyOncePerRuntime) {
    // Declared outside the loop, so it gathers the messages of all three runtimes.
    lurch::engine::core::LogCapture log;
    for (int round = 0; round < 3; ++round) {
        // Each runtime is destroyed at the end of its round, before the next is made.
        auto runtime = std::make_unique<lurch::engine::core::Runtime>();
        lurch::engine::physics::RaycastHit hit;
        for (int i = 0; i < 4; ++i)
            EXPECT_FALSE(lurch::engine::physics::Physics::Raycast({0, 5, 0}, {0, -1, 0}, hit, 10));
    }
    // Twelve casts in all, four in each runtime, and one error for each runtime.
    EXPECT_EQ(log.Messages(lurch::engine::core::LogLevel::Error).size(), 3u);
    EXPECT_TRUE(log.Contains("no physics world"));
}

} // namespace
