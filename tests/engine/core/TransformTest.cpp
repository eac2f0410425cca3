/*
 * Checks the angle helpers and the Transform hierarchy against poses worked out by hand. Each
 * transform test builds its own Runtime, takes Transform references from the objects it creates,
 * changes local or world values, and reads the result back through the other side. Comparisons go
 * through ExpectNear with a small tolerance, except in the restore test, which uses exact
 * equality.
 */
#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"

using namespace lurch::engine::core;

namespace {

void ExpectNear(const Vec3& a, const Vec3& b, float tolerance = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

TEST(Math, EulerRoundTripsAndFollowsTheAxisConvention) {
    // Angles must come back in 0 to 360 form: 350 may not return as -10. The looser tolerance is
    // in degrees.
    for (Vec3 e : {Vec3(0, 90, 0), Vec3(30, 45, 10), Vec3(350, 200, 5), Vec3(0, 0, 270), Vec3(80, 10, 20)})
        ExpectNear(QuatToEuler(EulerToQuat(e)), e, 1e-2f);
    // A heading of 90 degrees turns forward (+Z) to the right (+X).
    ExpectNear(EulerToQuat({0, 90, 0}) * Vec3(0, 0, 1), {1, 0, 0});
    // Positive pitch tips forward downwards.
    ExpectNear(EulerToQuat({90, 0, 0}) * Vec3(0, 0, 1), {0, -1, 0});
    // The result is the shortest signed turn from the first angle to the second, so crossing zero
    // gives 20 and not -340.
    EXPECT_FLOAT_EQ(DeltaAngle(350, 10), 20);
    EXPECT_FLOAT_EQ(DeltaAngle(10, 350), -20);
}

TEST(TransformTest, WorldPoseComposesThroughParentsAndStaysAfterReparenting) {
    Runtime runtime;
    Transform& parent = runtime.CreateObject("parent").GetTransform();
    Transform& child = runtime.CreateObject("child").GetTransform();
    parent.SetPosition({10, 0, 0});
    parent.SetEulerAngles({0, 90, 0});
    parent.SetLocalScale({2, 2, 2});
    // With false the child does not hold on to its world pose, so it takes on the parent's turn
    // and scale.
    child.SetParent(&parent, false);
    child.SetLocalPosition({0, 0, 1});
    // The local offset (0, 0, 1) is scaled to (0, 0, 2), turned to (2, 0, 0), then moved by (10,
    // 0, 0).
    ExpectNear(child.Position(), {12, 0, 0});
    ExpectNear(child.Forward(), {1, 0, 0});
    ExpectNear(parent.InverseTransformPoint(child.Position()), {0, 0, 1});

    // Moving the parent moves the child (the cached world pose is refreshed).
    parent.SetPosition({0, 5, 0});
    ExpectNear(child.Position(), {2, 5, 0});

    // With true the world pose is kept, so the parent's scale of 2 has to move into the child's
    // own local scale.
    child.SetParent(nullptr, true);
    ExpectNear(child.Position(), {2, 5, 0});
    ExpectNear(child.LocalScale(), {2, 2, 2});
    EXPECT_EQ(child.Parent(), nullptr);
}

TEST(TransformTest, SiblingOrderFindAndCycleRefusal) {
    Runtime runtime;
    Transform& root = runtime.CreateObject("root").GetTransform();
    Transform& a = runtime.CreateObject("a", &root).GetTransform();
    Transform& b = runtime.CreateObject("b", &root).GetTransform();
    Transform& c = runtime.CreateObject("c", &b).GetTransform();
    EXPECT_EQ(b.SiblingIndex(), 1);
    b.SetAsFirstSibling();
    EXPECT_EQ(&root.GetChild(0), &b);
    EXPECT_EQ(a.SiblingIndex(), 1);
    // Find takes a path relative to the transform it is called on, while Path below starts with
    // the root's own name.
    EXPECT_EQ(root.Find("b/c"), &c);
    EXPECT_EQ(root.Find("b/x"), nullptr);
    EXPECT_EQ(c.GetSceneObject().Path(), "root/b/c");
    b.SetParent(&c); // would make a cycle: refused
    EXPECT_EQ(b.Parent(), &root);
}

TEST(TransformTest, LookAtFacesTheTarget) {
    Runtime runtime;
    Transform& t = runtime.CreateObject("t").GetTransform();
    t.SetPosition({1, 0, 1});
    t.LookAt({1, 0, -4});
    ExpectNear(t.Forward(), {0, 0, -1});
    // Forward alone would also accept a half turn about X, which leaves the transform upside down.
    ExpectNear(t.Up(), {0, 1, 0});
}

// Moved about and put back, a transform and its children are what they were to the last bit.
TEST(TransformTest, ARestoredLocalPoseGivesBackTheSameWorldPoseBitForBit) {
    Runtime runtime;
    Transform& parent = runtime.CreateObject("parent").GetTransform();
    Transform& child = runtime.CreateObject("child", &parent).GetTransform();
    parent.SetLocalPosition({1.1f, 2.3f, -0.7f});
    child.SetLocalPosition({0.3f, -0.2f, 5.9f});
    for (int i = 0; i < 40; ++i) { // turned in small steps, as a body is from frame to frame
        parent.Rotate({1.7f, 3.1f, 0.9f});
        child.Rotate({-2.3f, 0.7f, 4.1f});
    }
    // The pose must carry the scale as well: the scale set to 2 below has to be undone by the
    // restore.
    const Transform::LocalPose kept = child.GetLocalPose();
    const Mat4 world = child.LocalToWorldMatrix();
    const Quat rotation = child.Rotation();
    // This sets a world pose under a turned parent, so the local values are replaced by unrelated
    // ones before the restore.
    child.SetPositionAndRotation({40, 1, 3}, EulerToQuat({10, 200, 30}));
    child.SetLocalScale({2, 2, 2});
    child.RestoreLocalPose(kept);
    EXPECT_TRUE(child.LocalToWorldMatrix() == world);
    EXPECT_TRUE(child.Rotation() == rotation);
    EXPECT_TRUE(child.GetLocalPose().rotation == kept.rotation);
}

} // namespace
