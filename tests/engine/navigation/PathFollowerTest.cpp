// The path follower stepped through real frames on a street.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Reflect.h"
#include "engine/navigation/NavigationTypes.h"
#include "engine/navigation/PathFollower.h"
#include "tests/engine/navigation/Street.h"

using namespace lurch::engine::core;
using namespace lurch::engine::navigation;
using namespace lurch::testing::navigation;

namespace {

constexpr double FRAME = 1.0 / 60;

class PathFollowerTest : public ::testing::Test {
protected:
    void SetUp() override { AddStreet(runtime); }

    // Puts a walker on the street with a known threshold, so the tests can state how close it must
    // end. The runtime owns the object, and the reference is good only until that object is
    // destroyed.
    PathFollower& MakeWalker(Vec3 at, float speed = 3) {
        SceneObject& o = runtime.CreateObject("Walker");
        o.GetTransform().SetPosition(at);
        auto& follower = o.AddComponent<PathFollower>();
        follower.speed = speed;
        follower.cornerThreshold = 0.3f;
        return follower;
    }
    SceneObject& MakeMarker(Vec3 at) {
        SceneObject& o = runtime.CreateObject("Marker");
        o.GetTransform().SetPosition(at);
        return o;
    }
    // Frames until the follower has no corner left or `seconds` run out; the seconds used.
    double RunUntilArrived(PathFollower& f, double seconds, const std::function<void()>& eachFrame = {}) {
        double t = 0;
        // Arrival is checked after each frame, so at least one frame runs and a destination set as
        // a field gets its chance to be picked up. When time runs out the result is at least
        // `seconds`, which is how a caller can tell that the walker did not arrive.
        while (t < seconds) {
            runtime.Frame(FRAME);
            t += FRAME;
            if (eachFrame) eachFrame();
            if (!f.HasCorner()) break;
        }
        return t;
    }

    Runtime runtime;
};

TEST_F(PathFollowerTest, ReachesItsDestinationAroundAnObstacleInTime) {
    // The box covers x 49 to 51 and z -10 to 4, so the straight line at z -5 is blocked and the
    // way round leads past its +z end.
    const auto& box = *AddObstacle(runtime, Vec3(50, 1, -3), Vec3(2, 2, 14)).GetComponent<NavMeshObstacle>();
    PathFollower& walker = MakeWalker(Vec3(40, 0, -5));
    SceneObject& marker = MakeMarker(Vec3(62, 0, -5));
    walker.SetDestination(&marker);
    ASSERT_GE(walker.Corners().size(), 3u);
    // The path is ready as soon as SetDestination returns. Corner 0 is where the walker stands, so
    // the first one to head for is corner 1.
    EXPECT_EQ(walker.NextCornerIndex(), 1);
    const float length = PathLength(walker.Corners());

    Transform& body = walker.GetTransform();
    // The ideal time plus a fifth and half a second: a 30 m path at 3 m/s would be allowed 12.5 s.
    // A walker that dithers at corners would exceed it.
    const double bound = 1.2 * length / walker.speed + 0.5;
    const double used = RunUntilArrived(walker, bound, [&] {
        // A segment from the position to itself tests a single point, so this checks in every
        // frame that the body stays out of the box.
        EXPECT_FALSE(SegmentOverBox(body.Position(), body.Position(), box, -0.1f)) << "at " << body.Position().x;
    });
    EXPECT_LT(used, bound);
    // Arrival means coming within the threshold, so the walker may stop up to 0.3 m short of the
    // marker.
    EXPECT_LE(Flat(body.Position(), marker.GetTransform().Position()), walker.cornerThreshold + 0.01f);
    EXPECT_EQ(walker.NextCornerIndex(), -1);
    // It stays put once there.
    const Vec3 rest = body.Position();
    for (int i = 0; i < 30; ++i) runtime.Frame(FRAME);
    EXPECT_EQ(body.Position(), rest);
}

TEST_F(PathFollowerTest, MovesBySpeedTimesFrameTimeTowardsTheCurrentCorner) {
    PathFollower& walker = MakeWalker(Vec3(10, 0, 0), 2);
    SceneObject& marker = MakeMarker(Vec3(30, 0, 0));
    walker.SetDestination(&marker);
    const Vec3 before = walker.GetTransform().Position();
    runtime.Frame(FRAME);
    const Vec3 moved = walker.GetTransform().Position() - before;
    EXPECT_NEAR(glm::length(moved), 2 * FRAME, 1e-4);
    EXPECT_NEAR(walker.Direction().x, 1, 1e-2);
    EXPECT_NEAR(glm::length(walker.Direction()), 1, 1e-5);
    // A slower world clock slows it down.
    runtime.GetTime().timeScale = 0.5;
    const Vec3 mid = walker.GetTransform().Position();
    runtime.Frame(FRAME);
    // Speed 2 at half time scale covers 2 * 0.5 / 60 m in a frame, which is the same number as
    // FRAME.
    EXPECT_NEAR(glm::distance(walker.GetTransform().Position(), mid), FRAME, 1e-4);
}

TEST_F(PathFollowerTest, GivingTheSameMarkerAfterMovingItIsANewDestination) {
    PathFollower& walker = MakeWalker(Vec3(10, 0, 0));
    SceneObject& marker = MakeMarker(Vec3(20, 0, 0));
    walker.SetDestination(&marker);
    ASSERT_FALSE(walker.Corners().empty());
    EXPECT_LE(Flat(walker.Corners().back(), Vec3(20, 0, 0)), 1e-3f);

    marker.GetTransform().SetPosition(Vec3(10, 0, 8));
    runtime.Frame(FRAME);
    EXPECT_LE(Flat(walker.Corners().back(), Vec3(20, 0, 0)), 1e-3f) << "moving the marker alone changes nothing";
    // The pointer is the one already set, so a shortcut for an unchanged destination would keep
    // the old path. The call must read the marker's position again and plan anew at once.
    walker.SetDestination(&marker);
    EXPECT_LE(Flat(walker.Corners().back(), Vec3(10, 0, 8)), 1e-3f);
    RunUntilArrived(walker, 10);
    EXPECT_LE(Flat(walker.GetTransform().Position(), Vec3(10, 0, 8)), walker.cornerThreshold + 0.01f);
}

TEST_F(PathFollowerTest, RepathIntervalFollowsAMovingDestination) {
    struct Case {
        float interval;
        bool follows;
    };
    // An interval of 0 turns replanning off. With 0.25 s, the half second below leaves room for at
    // least one new path, and at 1 m/s the walker is still far from its goal by then.
    for (const Case c : {Case{0, false}, Case{0.25f, true}}) {
        SCOPED_TRACE(c.interval);
        PathFollower& walker = MakeWalker(Vec3(10, 0, 0), 1);
        walker.repathInterval = c.interval;
        SceneObject& marker = MakeMarker(Vec3(40, 0, 0));
        walker.SetDestination(&marker);
        marker.GetTransform().SetPosition(Vec3(40, 0, 6));
        for (int i = 0; i < 30; ++i) runtime.Frame(FRAME); // half a second
        ASSERT_FALSE(walker.Corners().empty());
        // Comparing with follows checks both directions: the path must end at the moved marker in
        // one case and must not in the other.
        EXPECT_EQ(Flat(walker.Corners().back(), Vec3(40, 0, 6)) < 1e-3f, c.follows);
        runtime.Destroy(&walker.GetSceneObject());
        runtime.Destroy(&marker);
        runtime.Frame(FRAME);
    }
}

TEST_F(PathFollowerTest, StandsWhenThereIsNoPathOrNoDestination) {
    // The island spans x 400 to 410 and has walkable ground of its own, so the path fails because
    // nothing connects it to the street, not because the goal is off the mesh.
    AddFloor(runtime, Vec3(405, -0.25f, 0), Vec3(10, 0.5f, 10)); // an island
    PathFollower& walker = MakeWalker(Vec3(10, 0, 0));
    SceneObject& street = MakeMarker(Vec3(20, 0, 0));
    SceneObject& island = MakeMarker(Vec3(405, 0, 0));

    walker.SetDestination(&street);
    runtime.Frame(FRAME);
    const Vec3 heading = walker.Direction();
    ASSERT_NEAR(heading.x, 1, 1e-2);

    walker.SetDestination(&island);
    EXPECT_TRUE(walker.Corners().empty());
    EXPECT_EQ(walker.NextCornerIndex(), -1);
    const Vec3 at = walker.GetTransform().Position();
    for (int i = 0; i < 10; ++i) runtime.Frame(FRAME);
    EXPECT_EQ(walker.GetTransform().Position(), at);
    // Whoever turns a character by Direction keeps a usable heading while it stands, instead of a
    // zero vector.
    EXPECT_EQ(walker.Direction(), heading) << "the last direction is kept";

    // A destination that is destroyed on the way stops it too.
    walker.SetDestination(&street);
    runtime.Frame(FRAME);
    runtime.Destroy(&street);
    runtime.Frame(FRAME);
    // The position is taken after the frame that follows the destroy, so a last step within that
    // frame would not count as a failure.
    const Vec3 stopped = walker.GetTransform().Position();
    for (int i = 0; i < 10; ++i) runtime.Frame(FRAME);
    EXPECT_EQ(walker.GetTransform().Position(), stopped);
    EXPECT_TRUE(walker.Corners().empty());
}

TEST_F(PathFollowerTest, NoSpeedTurnsButDoesNotMove) {
    PathFollower& walker = MakeWalker(Vec3(10, 0, 0), 0);
    SceneObject& marker = MakeMarker(Vec3(10, 0, 8));
    walker.SetDestination(&marker);
    runtime.Frame(FRAME);
    // A step of zero length must leave the position exactly as it was, while the direction still
    // turns towards the marker at +z.
    EXPECT_EQ(walker.GetTransform().Position(), Vec3(10, 0, 0));
    EXPECT_NEAR(walker.Direction().z, 1, 2e-2);
}

TEST_F(PathFollowerTest, NeverStepsPastTheCornerItHeadsFor) {
    // Far too fast for its threshold: one frame's step is 2 m against a 1 cm threshold.
    PathFollower& walker = MakeWalker(Vec3(10, 0, 0), 120);
    walker.cornerThreshold = 0.01f;
    SceneObject& marker = MakeMarker(Vec3(15, 0, 1));
    walker.SetDestination(&marker);
    // The marker is about 5.1 m away. Two steps of 2 m leave 1.1 m, and a full third step would
    // overshoot by 0.9 m and swing back and forth without ever hitting the 1 cm threshold. Cutting
    // the step short at the corner lets the walker arrive.
    RunUntilArrived(walker, 1);
    EXPECT_EQ(walker.NextCornerIndex(), -1);
    EXPECT_LE(Flat(walker.GetTransform().Position(), Vec3(15, 0, 1)), 0.011f);
}

TEST_F(PathFollowerTest, SceneFileFieldsAreDescribedAndTheDestinationFieldStartsIt) {
    RegisterNavigationTypes();
    const TypeInfo* type = TypeRegistry::Global().Find("PathFollower");
    ASSERT_NE(type, nullptr);
    ASSERT_TRUE(type->IsComponent());
    PathFollower& walker = MakeWalker(Vec3(10, 0, 0));
    EXPECT_TRUE(Reflect::SetMember(walker, "speed", Value(2.5)));
    EXPECT_TRUE(Reflect::SetMember(walker, "cornerThreshold", Value(0.5)));
    EXPECT_TRUE(Reflect::SetMember(walker, "repathInterval", Value(1.0)));
    EXPECT_EQ(walker.speed, 2.5f);
    EXPECT_EQ(walker.cornerThreshold, 0.5f);
    EXPECT_FALSE(Reflect::SetMember(walker, "direction", Value(1.0)));
    // Writing the corners is refused even when the value is a list, although the same member can
    // be read below: the path comes from the follower and not from scene data.
    EXPECT_FALSE(Reflect::SetMember(walker, "corners", Value::List()));

    // A destination set as a field (as a scene does) is picked up on the next frame.
    SceneObject& marker = MakeMarker(Vec3(20, 0, 0));
    // The field is assigned directly, without SetDestination, so nothing is planned until the
    // follower notices the change in its own update.
    walker.destination = &marker;
    runtime.Frame(FRAME);
    ASSERT_FALSE(walker.Corners().empty());
    EXPECT_GT(walker.GetTransform().Position().x, 10);
    Value corners;
    ASSERT_TRUE(Reflect::GetMember(walker, "corners", corners));
    // The reflected value is a list with one item for each corner of the current path.
    EXPECT_EQ(corners.Items().size(), walker.Corners().size());
}

} // namespace
