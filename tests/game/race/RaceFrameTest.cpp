// What the race controller answers and does every frame: the real camera between the follow
// camera and the finish view, and the nearest respawn point.
#include <gtest/gtest.h>

#include "game/camera/CameraFollow.h"
#include "game/camera/OrbitCameraController.h"
#include "tests/game/race/RaceFixture.h"

namespace lurch::game::race::testing {
namespace {

using engine::core::Quat;
using engine::core::Transform;

// Checks two things the race controller works out from its fields: where it puts the camera, and
// which respawn point it picks. The camera test moves the runner, steps one frame and compares the
// camera with the rig's pose after that same frame, blended by the finish weight. The respawn test
// calls the lookups directly and needs no frame after the race has started.
class RaceFrameTest : public RaceFixture {};

// A quaternion and its negative stand for the same orientation, so the dot product is compared by
// its absolute value.
void ExpectPose(const Transform& actual, const Vec3& position, const Quat& rotation) {
    EXPECT_NEAR(glm::distance(actual.Position(), position), 0, 1e-4f);
    EXPECT_NEAR(std::abs(glm::dot(actual.Rotation(), rotation)), 1, 1e-5f);
}

// The controller is made before the rig, so its late step runs first: it still places the
// camera on this frame's rig pose.
TEST_F(RaceFrameTest, TheCameraSitsOnThisFramesFollowPoseBlendedTowardsTheFinishView) {
    GameManager& race = MakeRace();
    SceneObject& target = Object("Runner");
    SceneObject& view = Object("Finish View", Vec3(4, 6, 30));
    view.GetTransform().SetEulerAngles(Vec3(20, 180, 0));
    auto& rig = Add<camera::OrbitCameraController>(Object("Rig"), [&](camera::OrbitCameraController& r) {
        r.target = &target.GetTransform();
        r.smoothFollow = true;
        r.followSpeed = 4;
    });
    auto& follow = Add<camera::CameraFollow>(Object("Follow"), [&](camera::CameraFollow& f) {
        f.cameraController = &rig;
        f.y = 15;
    });
    Transform& camera = Object("Main Camera").GetTransform();
    // These are set after the controller's first frame, so it has to read them at each step and
    // cannot rely on what it saw at the start.
    race.cameraFollow = &follow;
    race.cameraTransform = &camera;

    struct Case {
        bool finishView;
        float weight, expectedBlend;
    };
    // Without a finish view the weight is ignored, even at 1. With one it is clamped to 0..1, so 3
    // acts as 1 and -2 as 0.
    const Case cases[] = {{false, 0, 0}, {false, 0.7f, 0}, {false, 1, 0}, {true, 0, 0}, {true, 0.25f, 0.25f},
                          {true, 1, 1},  {true, 3, 1},     {true, -2, 0}};
    int frame = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "finish view " << c.finishView << ", weight " << c.weight);
        race.finishCameraPosition = c.finishView ? &view.GetTransform() : nullptr;
        race.finishCameraPositionWeight = c.weight;
        ++frame;
        // The runner moves and turns before each step, so that a camera placed on the previous
        // frame's pose would be off. In the fourth frame he stands at (1.6, 0, 6) with a yaw of 36
        // degrees.
        target.GetTransform().SetPosition(Vec3(0.4f * float(frame), 0, 1.5f * float(frame)));
        target.GetTransform().SetEulerAngles(Vec3(0, 9.0f * float(frame), 0));
        Frame();
        const Transform& rigPose = rig.GetTransform();
        const Quat from = rigPose.Rotation();
        Quat to = view.GetTransform().Rotation();
        // Flipping the sign keeps the blend on the shorter arc; the expected rotation is then the
        // normalized weighted sum of the two.
        if (glm::dot(from, to) < 0) to = -to;
        ExpectPose(camera, glm::mix(rigPose.Position(), view.GetTransform().Position(), c.expectedBlend),
                   glm::normalize(from * (1 - c.expectedBlend) + to * c.expectedBlend));
    }
}

TEST_F(RaceFrameTest, TheNearestRespawnPointWinsAndATieKeepsTheLowerIndex) {
    GameManager& race = MakeRace();
    EXPECT_EQ(race.GetNearestRespawnPointIndex(Vec3(0)), -1) << "no points: no answer, no crash";
    EXPECT_EQ(race.GetNearestRespawnPoint(Vec3(0)), nullptr);
    SceneObject& gone = Object("Gone", Vec3(0, 0, 1));
    for (float z : {0.0f, 20.0f, 40.0f, 60.0f}) race.respawnPoints.push_back(&Object("Respawn", Vec3(0, 0, z)).GetTransform());
    // The list now reads z = 0, 1, 20, 40, 60. The point at index 1 is destroyed next but keeps
    // its slot, so the later indices do not shift.
    race.respawnPoints.insert(race.respawnPoints.begin() + 1, &gone.GetTransform());
    runtime.DestroyImmediate(&gone); // a destroyed point is passed over

    // At z = 10 the points at 0 and 20 tie and index 0 wins; at z = 30 those at 20 and 40 tie and
    // index 2 wins. The destroyed point would be the nearest for z = 2 and z = 10 if it still
    // counted.
    const struct {
        Vec3 position;
        int index;
    } cases[] = {{Vec3(0, 0, -5), 0}, {Vec3(3, 0, 2), 0}, {Vec3(0, 0, 10), 0}, {Vec3(0, 0, 30), 2},
                 {Vec3(0, 0, 31), 3}, {Vec3(-8, 2, 55), 4}, {Vec3(0, 0, 900), 4}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.position.z);
        EXPECT_EQ(race.GetNearestRespawnPointIndex(c.position), c.index);
        EXPECT_EQ(race.GetNearestRespawnPoint(c.position), race.respawnPoints[size_t(c.index)].Get());
    }
}

} // namespace
} // namespace lurch::game::race::testing
