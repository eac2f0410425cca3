// The camera chain: CameraFollow imposes its pitch on the rig and takes on the rig's pose of
// the same frame, whichever was made first; the finish view registers with the race.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/camera/CameraFollow.h"
#include "game/camera/FinishCameraPosition.h"
#include "game/camera/OrbitCameraController.h"
#include "game/character/RaceContext.h"
#include "tests/game/camera/CameraTestSupport.h"

namespace lurch::game::camera::testing {
namespace {

using engine::core::Transform;

// Places its object between the follow pose and a finish view by `weight`, the way the race
// controller places the real camera, asking the chain to be up to date first.
class BlendingPlacer final : public engine::core::Component {
public:
    // Both Refs must be set before the first frame, because LateUpdate follows them without a null
    // check.
    engine::core::Ref<CameraFollow> follow;
    engine::core::Ref<Transform> finishView;
    float weight = 0;
    void LateUpdate() override {
        // This call must come before the pose is read. A placer that runs ahead of the follow in
        // the late stage would otherwise blend the pose left over from the frame before.
        follow->CopyRigPose();
        const Transform& from = follow->GetTransform();
        // Weight 0 gives the follow pose and 1 the finish view. The rotation uses slerp so that it
        // stays a unit quaternion in between.
        GetTransform().SetPositionAndRotation(glm::mix(from.Position(), finishView->Position(), weight),
                                              glm::slerp(from.Rotation(), finishView->Rotation(), weight));
    }
};

class CameraChainTest : public CameraTest {
protected:
    // The lambda runs before the batch ends, so the rig already has its target and smoothing when
    // Awake runs.
    OrbitCameraController& MakeRig() {
        return Add<OrbitCameraController>(Object("rig"), [&](OrbitCameraController& rig) {
            rig.target = &target.GetTransform();
            rig.smoothFollow = true; // state carried between frames, so a stale copy shows
            rig.followSpeed = 4;
        });
    }
    // The pitch of 20 is in place before Awake, as a scene would set it, and the later checks for
    // 20 rest on it. The link to a rig is left unset, so each test makes it when it needs one.
    CameraFollow& MakeFollow() {
        return Add<CameraFollow>(Object("follow"), [&](CameraFollow& f) { f.y = 20; });
    }
    // Walks and turns the target a little every frame.
    void MoveTarget(int frame) {
        // The pose depends on the frame number alone, not on the last pose: frame 2 is always (1,
        // 0, 0.6) with a heading of 14 degrees. Calling again with the same number would leave the
        // target still.
        target.GetTransform().SetPosition(Vec3(0.5f * float(frame), 0, 0.3f * float(frame)));
        target.GetTransform().SetEulerAngles(Vec3(0, 7.0f * float(frame), 0));
    }

    SceneObject& target = Object("target");
};

// A quaternion and its negative are the same rotation, so the dot product is compared by size, not
// sign. A tolerance of 1e-6 on it lets the rotations differ by about 0.16 degrees.
void ExpectSamePose(const Transform& actual, const Transform& expected) {
    EXPECT_VEC3_NEAR(actual.Position(), expected.Position(), 1e-5f);
    EXPECT_NEAR(std::abs(glm::dot(actual.Rotation(), expected.Rotation())), 1, 1e-6f);
}

TEST_F(CameraChainTest, TheFollowTakesTheRigsPoseOfTheSameFrameWhicheverWasMadeFirst) {
    for (bool followFirst : {true, false}) {
        SCOPED_TRACE(followFirst ? "follow made first" : "rig made first");
        // Null here means the rig is to be made first; the follow is then created right after it.
        CameraFollow* follow = followFirst ? &MakeFollow() : nullptr;
        OrbitCameraController& rig = MakeRig();
        if (!follow) follow = &MakeFollow();
        // The link is made after both objects are awake but before any frame, so neither may
        // depend on finding it in Awake.
        follow->cameraController = &rig;
        rig.copyYAWfromTarget = true;

        Vec3 before = rig.GetTransform().Position();
        for (int frame = 1; frame <= 5; ++frame) {
            MoveTarget(frame);
            runtime.Frame(1.0 / 30);
            // This guards the pose comparison below. If the rig stood still, a follow that copied
            // last frame's pose would match as well, and the test would prove nothing.
            ASSERT_NE(rig.GetTransform().Position(), before) << "the rig moved this frame";
            before = rig.GetTransform().Position();
            // The test never writes the rig's pitch itself. The comparison is exact because the
            // number is handed over, not computed.
            EXPECT_EQ(rig.y, 20) << "frame " << frame;
            EXPECT_NEAR(rig.GetTransform().EulerAngles().x, 20, 1e-3f) << "this frame's pitch is already posed";
            ExpectSamePose(follow->GetTransform(), rig.GetTransform());
        }
        // Both objects go at once, so the second round runs with only its own pair. The target
        // stays and jumps back to its frame 1 pose.
        runtime.DestroyImmediate(&rig.GetSceneObject());
        runtime.DestroyImmediate(&follow->GetSceneObject());
    }
}

TEST_F(CameraChainTest, APlacerMadeBeforeTheChainStillBlendsThisFramesPose) {
    SceneObject& finish = Object("finish", Vec3(0, 8, 40));
    finish.GetTransform().SetEulerAngles(Vec3(30, 180, 0));
    // The placer is made before the rig and the follow, so creation order alone would not give it
    // their finished pose.
    BlendingPlacer& placer = runtime.CreateObject("main camera").AddComponent<BlendingPlacer>();
    OrbitCameraController& rig = MakeRig();
    CameraFollow& follow = MakeFollow();
    follow.cameraController = &rig;
    placer.follow = &follow;
    placer.finishView = &finish.GetTransform();

    for (float weight : {0.0f, 0.25f, 1.0f}) {
        SCOPED_TRACE(weight);
        placer.weight = weight;
        // Weights 0, 0.25 and 1 give frame numbers 1, 2 and 5, so the target moves before every
        // check and a stale pose would show.
        MoveTarget(int(weight * 4) + 1);
        runtime.Frame(1.0 / 30);
        const Transform& now = rig.GetTransform();
        // The expected value is built from the rig, not from the follow, so a follow that lags
        // behind cannot agree with itself. At weight 1 the rig drops out of the blend, and the
        // pose check below still covers the chain.
        EXPECT_VEC3_NEAR(placer.GetTransform().Position(), glm::mix(now.Position(), finish.GetTransform().Position(), weight),
                         1e-4f);
        ExpectSamePose(follow.GetTransform(), now);
    }
}

TEST_F(CameraChainTest, RestoreAngleGoesBackToThePitchTheSceneSet) {
    CameraFollow& follow = MakeFollow();
    runtime.Frame(1.0 / 30);
    EXPECT_EQ(follow.GetStartY(), 20);
    follow.RestoreAngle();
    EXPECT_EQ(follow.y, 20) << "nothing changed yet";
    follow.y = 60;
    // A frame runs with the pitch at 60 to show that the start value is not taken again later: it
    // is still 20 afterwards.
    runtime.Frame(1.0 / 30);
    follow.RestoreAngle();
    EXPECT_EQ(follow.y, 20);
    EXPECT_EQ(follow.GetStartY(), 20);
}

TEST_F(CameraChainTest, AFollowWithoutARigKeepsItsPose) {
    CameraFollow& follow = MakeFollow();
    follow.GetTransform().SetPosition(Vec3(1, 2, 3));
    runtime.Frame(1.0 / 30);
    EXPECT_EQ(follow.GetTransform().Position(), Vec3(1, 2, 3));
}

// A race that only records what the finish markers tell it.
class RecordingRace final : public character::RaceContext {
public:
    Transform* finishView = nullptr;
    tuning::SwerveRestore CurrentLevelSwerveRestore() const override { return {}; }
    // The list is returned by reference, so it has to be a member that lives as long as the race.
    const std::vector<engine::core::Ref<Transform>>& RespawnPoints() const override { return points; }
    Transform* GetNearestRespawnPoint(const Vec3&) const override { return nullptr; }
    int GetNearestRespawnPointIndex(const Vec3&) const override { return -1; }
    Transform* PlayerLeftHandFinishPosition() const override { return nullptr; }
    engine::render::Camera* MainCamera() const override { return nullptr; }
    void ShowSlowDownTutorialView() override {}
    OrbitCameraController* CameraController() const override { return nullptr; }
    Transform* MainCameraTarget() const override { return nullptr; }
    Transform* AfterKilledCameraTarget() const override { return nullptr; }
    void SetPlayerLeftHandFinishPosition(Transform*) override {}
    void SetFinishCameraPosition(Transform* view) override { finishView = view; }

private:
    std::vector<engine::core::Ref<Transform>> points;
};

TEST_F(CameraChainTest, TheFinishViewRegistersWithTheRaceIfThereIsOne) {
    Add<FinishCameraPosition>(Object("finish view, no race"));
    runtime.Frame(1.0 / 30); // nothing to tell, nothing breaks

    RecordingRace& race = Add<RecordingRace>(Object("race"));
    FinishCameraPosition& view = Add<FinishCameraPosition>(Object("finish view"));
    EXPECT_EQ(race.finishView, nullptr) << "not before its first frame";
    runtime.Frame(1.0 / 30);
    // The marker from the first half is still in the scene, so this also shows that it has not
    // taken the new marker's place.
    EXPECT_EQ(race.finishView, &view.GetTransform());
}

} // namespace
} // namespace lurch::game::camera::testing
