// The side camera of the knock-out replay: both paths, the runner's and what hit him, end up
// inside the picture, seen across the line between them, from the side asked for unless a wall
// stands there.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "game/replay/SideShot.h"

namespace lurch::game::replay::test {
namespace {

using engine::core::Vec3;

// Spaces the points evenly with both ends included, so 8 points make 7 steps. It needs at least
// two points, as one would divide zero by zero.
std::vector<Vec3> Path(Vec3 from, Vec3 to, int points = 8) {
    std::vector<Vec3> path;
    for (int i = 0; i < points; ++i) path.push_back(glm::mix(from, to, float(i) / float(points - 1)));
    return path;
}

// The mean of the points. An empty path would divide by zero, so the caller checks for that first.
Vec3 Middle(const std::vector<Vec3>& path) {
    Vec3 sum(0.0f);
    for (const Vec3& p : path) sum += p;
    return sum / float(path.size());
}

// The aspect is width over height, and the culprit's path may be a single point or empty. Of the
// preferred position, the test checks only which side it lies on.
struct Case {
    const char* what;
    std::vector<Vec3> runner, culprit;
    float aspect;
    Vec3 preferred;
};

TEST(SideShot, BothPathsAreInThePictureSeenAcrossTheLineBetweenThem) {
    const std::vector<Case> cases = {
        {"a car from the left", Path({0, 1, 10}, {0.3f, 1, 12}), Path({-14, 0.8f, 11}, {-1, 0.8f, 11}), 16.0f / 9,
         {0, 4, 4}},
        {"a cyclist from behind, portrait screen", Path({2, 1, 30}, {2, 1, 33}), Path({2, 1, 24}, {2, 1, 32}),
         1080.0f / 2340, {-6, 3, 28}},
        {"a barrier that stands still", Path({-1, 1, 50}, {0, 0.4f, 52}), {{0.5f, 0.6f, 51.5f}}, 16.0f / 9, {0, 4, 46}},
        {"nothing known: the runner alone", Path({0, 1, 5}, {0, 0.3f, 9}), {}, 16.0f / 9, {5, 3, 7}},
    };
    engine::core::Runtime runtime;
    // The shot is judged through a real engine camera with the same field of view, so the framing
    // is not checked against its own arithmetic.
    auto& camera = runtime.CreateObject("Camera").AddComponent<engine::render::Camera>();
    camera.fieldOfView = 58;
    for (const Case& c : cases) {
        const SideShot shot = SideShot::Frame(c.runner, c.culprit, camera.fieldOfView, c.aspect, c.preferred);
        camera.GetTransform().SetPosition(shot.position);
        camera.GetTransform().LookAt(shot.target);
        std::vector<Vec3> all = c.runner;
        all.insert(all.end(), c.culprit.begin(), c.culprit.end());
        for (const Vec3& p : all) {
            // Against the screen's own shape, whatever the renderer's size.
            const Vec3 view = camera.WorldToViewportPoint(p);
            // The camera projects with its own aspect, so the sideways offset from the centre is
            // rescaled to the case's. With a 16:9 camera and the portrait case the factor is about
            // 3.85, and a view.x of 0.6 becomes about 0.885.
            const float aspectFix = camera.Aspect() / c.aspect;
            const float x = 0.5f + (view.x - 0.5f) * aspectFix;
            EXPECT_GT(view.z, camera.nearClipPlane) << c.what;
            EXPECT_GT(x, 0.05f) << c.what;
            EXPECT_LT(x, 0.95f) << c.what;
            EXPECT_GT(view.y, 0.05f) << c.what;
            EXPECT_LT(view.y, 0.95f) << c.what;
        }
        const Vec3 look = glm::normalize(shot.target - shot.position);
        EXPECT_LT(look.y, 0) << c.what << ": a little from above";
        if (!c.culprit.empty()) {
            const Vec3 between = Middle(c.culprit) - Middle(c.runner);
            const Vec3 line = glm::normalize(Vec3(between.x, 0, between.z));
            // Heights are left out on both sides. A cosine under 0.35 means at least about 70
            // degrees between the view and the line, and the absolute value allows either
            // direction along it.
            EXPECT_LT(std::abs(glm::dot(glm::normalize(Vec3(look.x, 0, look.z)), line)), 0.35f) << c.what;
        }
        // A positive product means that, seen from the target, the camera and the preferred
        // position lie less than 90 degrees apart on the ground.
        EXPECT_GT(glm::dot(Vec3(shot.position.x - shot.target.x, 0, shot.position.z - shot.target.z),
                           Vec3(c.preferred.x - shot.target.x, 0, c.preferred.z - shot.target.z)), 0)
            << c.what << ": from the side the camera was on";
    }
}

TEST(SideShot, AWallOnThePreferredSideSendsTheCameraToTheOtherOrAsCloseAsItMayGo) {
    const std::vector<Vec3> runner = Path({0, 1, 10}, {0, 1, 11});
    const std::vector<Vec3> culprit = Path({-6, 1, 10.5f}, {-1, 1, 10.5f});
    const Vec3 preferred(0, 2, 0); // the -z side
    const SideShot open = SideShot::Frame(runner, culprit, 58, 16.0f / 9, preferred);
    // The wall below is placed relative to this unobstructed shot, so the test means something
    // only if the camera really went to the -z side.
    ASSERT_LT(open.position.z, open.target.z);

    auto wallAt = [](float z) {
        return [z](const Vec3& from, const Vec3& direction, float distance) -> std::optional<float> {
            // A ray running parallel to the wall or away from it never hits, and this also keeps
            // the division below from a zero. From z = 10 towards a wall at z = 8 with direction.z
            // = -0.5, the hit is at 4.
            if ((z - from.z) * direction.z <= 0) return std::nullopt;
            const float along = (z - from.z) / direction.z;
            return along < distance ? std::optional<float>(along) : std::nullopt;
        };
    };
    const SideShot walled = SideShot::Frame(runner, culprit, 58, 16.0f / 9, preferred, wallAt(open.target.z - 2));
    EXPECT_GT(walled.position.z, walled.target.z) << "the other side";
    // The wall does not touch the far side, so the camera keeps its full distance there.
    EXPECT_NEAR(walled.distance, open.distance, 1e-3);

    // Walls on both sides: the side with the more room, the camera in front of the wall.
    auto walls = [](const Vec3&, const Vec3& direction, float distance) -> std::optional<float> {
        // The room is measured from wherever the ray starts: 2 towards -z and 3 towards +z. A
        // slanted ray travels further to reach the wall, so with direction.z = 0.6 it hits at 3 /
        // 0.6 = 5.
        const float wall = direction.z < 0 ? 2.0f : 3.0f;
        const float along = wall / std::abs(direction.z);
        return along < distance ? std::optional<float>(along) : std::nullopt;
    };
    const SideShot boxed = SideShot::Frame(runner, culprit, 58, 16.0f / 9, preferred, walls);
    // The side with 3 units of room wins over the preferred one with 2. The camera must stop short
    // of that wall and so ends up closer than in the open.
    EXPECT_GT(boxed.position.z, boxed.target.z);
    EXPECT_LT(boxed.position.z - boxed.target.z, 3.0f);
    EXPECT_LT(boxed.distance, open.distance);
}

} // namespace
} // namespace lurch::game::replay::test
