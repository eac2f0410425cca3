/*
 * Checks how a camera converts between world, viewport and screen points, and which camera counts
 * as the main one. The fixture pairs a runtime with a 1280 by 720 null renderer, whose screen size
 * sets the aspect wherever a camera has no render texture. Tests place cameras, change their
 * fields and query them at once, without running a frame, so each answer has to reflect the
 * current settings. Viewport points run from 0 to 1 across the view and screen points are in
 * pixels; both carry the depth in z.
 */
#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/RenderTexture.h"

namespace lurch::engine::render {
namespace {

using core::Vec3;

// The renderer is constructed with the runtime, so the runtime is declared first and destroyed
// last.
class CameraProjection : public ::testing::Test {
protected:
    core::Runtime runtime;
    NullRenderer renderer{runtime, 1280, 720};

    // Every call adds another camera to the same runtime, untagged and turned by angles in
    // degrees.
    Camera& MakeCamera(const Vec3& position, const Vec3& euler = Vec3(0.0f)) {
        core::SceneObject& object = runtime.CreateObject("Camera");
        object.GetTransform().SetPosition(position);
        object.GetTransform().SetEulerAngles(euler);
        return object.AddComponent<Camera>();
    }
};

// The tolerance applies to each component on its own, not to the distance between the points.
void ExpectNear(const Vec3& actual, const Vec3& expected, float tolerance, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

TEST_F(CameraProjection, ACameraLooksAlongItsPlusZWithXRightAndYUp) {
    Camera& camera = MakeCamera(Vec3(0.0f));
    ExpectNear(camera.WorldToViewportPoint({0, 0, 5}), {0.5f, 0.5f, 5}, 1e-5f, "straight ahead");
    const Vec3 right = camera.WorldToViewportPoint({1, 0, 5});
    const Vec3 up = camera.WorldToViewportPoint({0, 1, 5});
    EXPECT_GT(right.x, 0.5f);
    EXPECT_NEAR(right.y, 0.5f, 1e-5f);
    EXPECT_GT(up.y, 0.5f);
    EXPECT_NEAR(up.x, 0.5f, 1e-5f);
    EXPECT_LT(camera.WorldToViewportPoint({0, 0, -5}).z, 0) << "behind the camera";
    // The top edge of a 60 degree view at 5 m: tan(30) * 5 up.
    ExpectNear(camera.WorldToViewportPoint({0, std::tan(30 * core::DEG2RAD) * 5, 5}), {0.5f, 1, 5}, 1e-4f, "top edge");
    // The 60 degrees are the vertical view; the width follows from the aspect: 2.887 * 16 / 9 =
    // 5.13 m. That point is about 7.2 m from the camera, yet z stays 5, because depth is measured
    // along the view axis.
    const float halfWidth = std::tan(30 * core::DEG2RAD) * 5 * 1280.0f / 720.0f;
    ExpectNear(camera.WorldToViewportPoint({-halfWidth, 0, 5}), {0, 0.5f, 5}, 1e-4f, "left edge");
}

TEST_F(CameraProjection, TurnedAndMovedCamerasProjectWhatTheyFace) {
    struct Case {
        const char* what;
        Vec3 position, euler, point, expected;
    };
    // Expected z is the depth along the turned axis: the moved camera at z = -4 sees the point at
    // z = 6 at 10 m.
    const Case cases[] = {
        {"heading 90 looks along +X", {0, 0, 0}, {0, 90, 0}, {7, 0, 0}, {0.5f, 0.5f, 7}},
        {"heading 180 looks along -Z", {0, 0, 0}, {0, 180, 0}, {0, 0, -3}, {0.5f, 0.5f, 3}},
        {"pitch 90 looks down", {0, 10, 0}, {90, 0, 0}, {0, 0, 0}, {0.5f, 0.5f, 10}},
        {"moved camera", {2, 3, -4}, {0, 0, 0}, {2, 3, 6}, {0.5f, 0.5f, 10}},
    };
    for (const Case& c : cases) {
        Camera& camera = MakeCamera(c.position, c.euler);
        ExpectNear(camera.WorldToViewportPoint(c.point), c.expected, 1e-4f, c.what);
    }
    // Heading 90: +Z of the world is now on the camera's left.
    Camera& turned = MakeCamera({0, 0, 0}, {0, 90, 0});
    // At depth 7 half the view is 7.19 m wide, so 2 m to the left lands near x = 0.36.
    EXPECT_LT(turned.WorldToViewportPoint({7, 0, 2}).x, 0.5f);
}

TEST_F(CameraProjection, ViewportAndScreenPointsGoBackToTheWorldPointsTheyCameFrom) {
    // Position, pitch, heading and a view other than 60 degrees are combined, so an inverse that
    // leaves one out misses the point.
    Camera& camera = MakeCamera({1, 2, 3}, {15, 40, 0});
    camera.fieldOfView = 50;
    for (const Vec3& world : {Vec3(4, 1, 9), Vec3(-2, 5, 12), Vec3(1, 2, 4)}) {
        const Vec3 v = camera.WorldToViewportPoint(world);
        ExpectNear(camera.ViewportToWorldPoint(v), world, 1e-3f, "viewport round trip");
        const Vec3 s = camera.WorldToScreenPoint(world);
        ExpectNear(camera.ScreenToWorldPoint(s), world, 1e-3f, "screen round trip");
        // The ray gets only x and y, so the depth is lost and just the direction can be compared.
        // A dot product of 0.99999 allows about a quarter of a degree.
        const Ray ray = camera.ScreenPointToRay({s.x, s.y});
        const Vec3 toPoint = glm::normalize(world - ray.origin);
        EXPECT_GT(glm::dot(toPoint, ray.direction), 0.99999f) << "the ray passes through the point";
    }
    // Without perspective the offset no longer scales with depth, so the way back needs its own
    // check.
    camera.orthographic = true;
    camera.orthographicSize = 4;
    const Vec3 v = camera.WorldToViewportPoint({3, 3, 10});
    ExpectNear(camera.ViewportToWorldPoint(v), {3, 3, 10}, 1e-3f, "orthographic round trip");
}

TEST_F(CameraProjection, SizesComeFromTheTargetAndTheRect) {
    Camera& camera = MakeCamera(Vec3(0.0f));
    EXPECT_FLOAT_EQ(camera.Aspect(), 1280.0f / 720.0f);
    // The camera already exists when the screen changes, so an aspect stored at creation would
    // fail here.
    renderer.SetScreenSize(1080, 2340); // a phone held upright
    EXPECT_FLOAT_EQ(camera.Aspect(), 1080.0f / 2340.0f);

    // The rect is in fractions of the target: x and width are 0.5 * 1080 = 540 pixels.
    camera.rect = {0.5f, 0, 0.5f, 1};
    const PixelRect r = camera.GetPixelRect();
    EXPECT_EQ(r.x, 540);
    EXPECT_EQ(r.width, 540);
    EXPECT_EQ(r.height, 2340);
    // Screen points count from the target's left edge, not the rect's: 540 + 540 / 2 = 810.
    const Vec3 s = camera.WorldToScreenPoint({0, 0, 5});
    EXPECT_NEAR(s.x, 810, 1e-3f) << "the centre of the right half";

    // Back to the full rect first; the right half of a 200 by 100 texture would have aspect 1, not
    // 2.
    camera.rect = {0, 0, 1, 1};
    camera.targetTexture = std::make_shared<RenderTexture>(200, 100);
    EXPECT_FLOAT_EQ(camera.Aspect(), 2.0f) << "a render texture's own size";
    const Vec3 t = camera.WorldToScreenPoint({0, 0, 5});
    EXPECT_NEAR(t.x, 100, 1e-3f);
    EXPECT_NEAR(t.y, 50, 1e-3f);
}

// Uses no fixture, so that no renderer exists and the size has to come from the default constants.
TEST(CameraWithoutRenderer, ProjectsAgainstTheDefaultScreen) {
    core::Runtime runtime;
    Camera& camera = runtime.CreateObject("Camera").AddComponent<Camera>();
    EXPECT_FLOAT_EQ(camera.Aspect(), float(Renderer::DEFAULT_SCREEN_WIDTH) / float(Renderer::DEFAULT_SCREEN_HEIGHT));
    const Vec3 s = camera.WorldToScreenPoint({0, 0, 5});
    EXPECT_NEAR(s.x, Renderer::DEFAULT_SCREEN_WIDTH / 2.0f, 1e-3f);
}

TEST_F(CameraProjection, MainIsTheFirstEnabledCameraTaggedMainCamera) {
    EXPECT_EQ(Camera::Main(), nullptr);
    // Created before the tagged ones, so picking simply the first camera would return this one.
    Camera& untagged = MakeCamera(Vec3(0.0f));
    Camera& first = MakeCamera(Vec3(0.0f));
    Camera& second = MakeCamera(Vec3(0.0f));
    first.GetSceneObject().SetTag(Camera::MAIN_CAMERA_TAG);
    second.GetSceneObject().SetTag(Camera::MAIN_CAMERA_TAG);
    EXPECT_EQ(Camera::Main(), &first);
    first.SetEnabled(false);
    EXPECT_EQ(Camera::Main(), &second);
    // Switching off the whole object rules a camera out just as disabling the component does; the
    // first is still disabled, so none is left.
    second.GetSceneObject().SetActive(false);
    EXPECT_EQ(Camera::Main(), nullptr);
    EXPECT_NE(&untagged, nullptr);
}

} // namespace
} // namespace lurch::engine::render
