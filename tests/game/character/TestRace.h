/*
 * Answers the RaceContext interface from public fields, so a test steers the body by writing a
 * field before the body asks. Information also flows the other way: the setters and the hint
 * request store what they are given in fields a test can read back. The one piece of logic is the
 * search for the nearest respawn point, which both nearest-point methods share.
 */
#pragma once
// The race as a runner's body sees it, with every answer set by the test: the level's swerve
// values, respawn points along the course (the nearest one by straight distance), the finish
// hand point, the camera and its two targets, and a count of slow-down hint requests.
#include <limits>
#include <vector>

#include "game/camera/OrbitCameraController.h"
#include "game/character/RaceContext.h"

namespace lurch::game::character::testing {

class TestRace final : public RaceContext {
    LURCH_TYPE(TestRace)
public:
    // Swerve time first, restore time second, which makes a drain of 4 / 8 = 0.5 per second. Tests
    // that leave this untouched have expected values built on these defaults.
    tuning::SwerveRestore swerveRestore{4, 8};
    std::vector<engine::core::Ref<engine::core::Transform>> respawnPoints;
    engine::core::Ref<engine::core::Transform> finishHand;
    engine::core::Ref<engine::render::Camera> mainCamera;
    engine::core::Ref<camera::OrbitCameraController> cameraController;
    engine::core::Ref<engine::core::Transform> mainCameraTarget;
    engine::core::Ref<engine::core::Transform> afterKilledCameraTarget;
    engine::core::Ref<engine::core::Transform> finishView;
    int slowDownRequests = 0;

    tuning::SwerveRestore CurrentLevelSwerveRestore() const override { return swerveRestore; }
    const std::vector<engine::core::Ref<engine::core::Transform>>& RespawnPoints() const override { return respawnPoints; }
    // Goes through the index search so that both answers agree; its -1 for an empty list becomes
    // nullptr here.
    engine::core::Transform* GetNearestRespawnPoint(const engine::core::Vec3& position) const override {
        const int i = GetNearestRespawnPointIndex(position);
        return i < 0 ? nullptr : respawnPoints[std::size_t(i)].Get();
    }
    // A linear search that returns -1 when there are no points. The strict comparison keeps the
    // earlier of two equally near points: with points at z 0 and z 10, a position at z 5 gives
    // index 0. Each entry is dereferenced, so the list must not hold empty references.
    int GetNearestRespawnPointIndex(const engine::core::Vec3& position) const override {
        int best = -1;
        float bestDistance = std::numeric_limits<float>::infinity();
        for (std::size_t i = 0; i < respawnPoints.size(); ++i) {
            const float d = glm::length(respawnPoints[i]->Position() - position);
            if (d < bestDistance) {
                bestDistance = d;
                best = int(i);
            }
        }
        return best;
    }
    engine::core::Transform* PlayerLeftHandFinishPosition() const override { return finishHand.Get(); }
    engine::render::Camera* MainCamera() const override { return mainCamera.Get(); }
    void ShowSlowDownTutorialView() override { ++slowDownRequests; }
    camera::OrbitCameraController* CameraController() const override { return cameraController.Get(); }
    engine::core::Transform* MainCameraTarget() const override { return mainCameraTarget.Get(); }
    engine::core::Transform* AfterKilledCameraTarget() const override { return afterKilledCameraTarget.Get(); }
    void SetPlayerLeftHandFinishPosition(engine::core::Transform* point) override { finishHand = point; }
    // No override hands this value back; a test reads finishView directly.
    void SetFinishCameraPosition(engine::core::Transform* view) override { finishView = view; }
};

// Describes no fields, so a scene file names the type alone and tests set the fields in code. It
// is inline because the header is included by more than one test source.
inline void TestRace::Describe(engine::core::TypeBuilder<TestRace>&) {}

} // namespace lurch::game::character::testing
