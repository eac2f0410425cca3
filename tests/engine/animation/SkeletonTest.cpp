// Skeletons: bone order and lookups, model-space poses, and the bone objects of a model.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/animation/BoneSearch.h"
#include "engine/animation/Skeleton.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace lurch::engine::animation {
namespace {

using core::Vec3;

TEST(SkeletonTest, RefusesDuplicateBonesAndUnknownParentsWithAnError) {
    core::LogCapture log;
    Skeleton s("rig");
    // AddBone returns the new bone's index, counted from 0, or -1 when it refuses. An empty parent
    // name makes a root; any other name must belong to a bone already added.
    EXPECT_EQ(s.AddBone("hips", "", {0, 1, 0}), 0);
    EXPECT_EQ(s.AddBone("spine", "hips", {0, 0.2f, 0}), 1);
    EXPECT_EQ(s.AddBone("spine", "hips", {0, 0.2f, 0}), -1);
    EXPECT_EQ(s.AddBone("tail", "pelvis", {0, 0, -1}), -1);
    // Refused bones take up no index, so the count stays at two and "spine" still means the first
    // one added.
    EXPECT_EQ(s.BoneCount(), 2);
    EXPECT_EQ(s.GetBone(1).parent, 0);
    EXPECT_EQ(s.FindBone("spine"), 1);
    EXPECT_EQ(s.FindBone("tail"), -1);
    EXPECT_TRUE(log.Contains("Skeleton rig: bone spine is added twice", core::LogLevel::Error));
    EXPECT_TRUE(log.Contains("bone tail names an unknown parent pelvis", core::LogLevel::Error));
}

TEST(SkeletonTest, ModelSpaceComposesEachBoneOnItsParent) {
    Skeleton s("rig");
    s.AddBone("root", "", {0, 1, 0});
    s.AddBone("arm", "root", {0, 0, 1});
    s.AddBone("hand", "arm", {0, 0, 0.5f});
    // Only rotations are changed; the rest pose keeps supplying each bone's offset from its
    // parent.
    Pose pose = s.RestPose();
    pose[0].rotation = core::EulerToQuat({0, 90, 0}); // the root turns right
    pose[1].rotation = core::EulerToQuat({-90, 0, 0}); // the arm points up
    const std::vector<BoneTransform> model = s.ToModelSpace(pose);
    // The root's turn carries the arm's offset (0, 0, 1) to (1, 0, 0), which on top of the root at
    // (0, 1, 0) gives (1, 1, 0). The arm's pitch turns the hand's 0.5 forward into 0.5 up, and the
    // root's turn about the vertical leaves that alone: (1, 1.5, 0).
    EXPECT_NEAR(glm::distance(model[1].position, Vec3(1, 1, 0)), 0, 1e-5f);
    EXPECT_NEAR(glm::distance(model[2].position, Vec3(1, 1.5f, 0)), 0, 1e-5f);
}

TEST(SkeletonTest, BoneObjectsAreMadeAtRestAndExistingOnesAreKept) {
    core::Runtime runtime;
    Skeleton s("rig");
    s.AddBone("root", "", {0, 1, 0});
    s.AddBone("arm", "root", {0, 0, 1});
    s.AddBone("hand", "arm", {0, 0, 0.5f});
    core::SceneObject& model = runtime.CreateObject("Model");
    core::SceneObject& mesh = runtime.CreateObject("Mesh", &model.GetTransform());
    core::SceneObject& arm = runtime.CreateObject("arm", &mesh.GetTransform()); // nested deeper than the skeleton says
    // Existing objects are matched by name anywhere below the model, not just at the place the
    // skeleton gives them. So "arm" is found under "Mesh", and the missing "hand" is hung on that
    // object.
    s.CreateBoneObjects(model.GetTransform());
    EXPECT_EQ(BoneSearch::Find(model.GetTransform(), "arm"), &arm.GetTransform());
    core::Transform* hand = BoneSearch::Find(model.GetTransform(), "hand");
    ASSERT_NE(hand, nullptr);
    EXPECT_EQ(hand->Parent(), &arm.GetTransform());
    EXPECT_EQ(hand->LocalPosition(), Vec3(0, 0, 0.5f));
    EXPECT_EQ(BoneSearch::Find(model.GetTransform(), "root")->LocalPosition(), Vec3(0, 1, 0));
    // The new root has no children because the arm was neither moved under it nor made a second
    // time.
    EXPECT_EQ(model.GetTransform().Find("root")->ChildCount(), 0);
}

TEST(SkeletonTest, PoseBlendReachesBothEndsAndMayWriteOverItsInput) {
    Pose a({{Vec3(0), core::IdentityQuat()}});
    Pose b({{Vec3(2, 0, 0), core::EulerToQuat({0, 0, 120})}});
    // Starts empty, so the blend has to size its output before writing.
    Pose out;
    Pose::Blend(a, b, 0, out);
    EXPECT_EQ(out[0].position, Vec3(0));
    Pose::Blend(a, b, 1, out);
    EXPECT_EQ(out[0].rotation, b[0].rotation);
    // The output is also the first input, so each bone must be read before it is overwritten.
    // Halfway from x = 0 to x = 2 is 1.
    Pose::Blend(a, b, 0.5f, a);
    EXPECT_NEAR(a[0].position.x, 1, 1e-6f);
    // A quaternion and its negative are the same rotation, so the absolute dot product is compared
    // with 1. Half of the 120 degree turn is 60.
    EXPECT_NEAR(std::fabs(glm::dot(a[0].rotation, core::EulerToQuat({0, 0, 60}))), 1, 1e-6f);
}

} // namespace
} // namespace lurch::engine::animation
