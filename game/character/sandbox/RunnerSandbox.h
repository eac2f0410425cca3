#pragma once
// The runner sandbox's stand-in for a race: it gives the runner's body what a race would (the
// level's swerve values, respawn points along the street, the camera and its two targets) and
// adds the test keys K (kill), R (respawn on the navigation mesh) and B (knock-back). Every
// change of the runner's movement state, every swerve, stagger, kill and respawn is a log
// line with the game time, so a headless run can be read like a story. Balance changes are the ragdoll's
// own lines (RagdollRig's logStateChanges).
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Reflect.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "game/camera/OrbitCameraController.h"
#include "game/character/RaceContext.h"
#include "game/entities/MovementState.h"
#include "game/scene/StreetLayout.h"

namespace lurch::game::character {
class Player;
}

namespace lurch::game::character::sandbox {

class RunnerSandbox final : public RaceContext {
    LURCH_TYPE(RunnerSandbox)
public:
    engine::core::Ref<Player> player;
    // Respawn points: these, or when empty the street's.
    std::vector<engine::core::Ref<engine::core::Transform>> respawnPoints;
    engine::core::Ref<scene::StreetLayout> street;
    // The level whose swerve values apply once the level list is parsed; until then, or
    // when the level has none, `swerveRestore`.
    int levelId = 1;
    tuning::SwerveRestore swerveRestore{4, 8};
    engine::core::Ref<engine::render::Camera> mainCamera;
    engine::core::Ref<camera::OrbitCameraController> cameraController;
    engine::core::Ref<engine::core::Transform> mainCameraTarget;
    engine::core::Ref<engine::core::Transform> afterKilledCameraTarget;
    engine::core::Ref<engine::core::Transform> playerLeftHandFinishPosition;
    engine::core::Ref<engine::core::Transform> finishCameraPosition;
    bool keys = true;

    void Start() override;
    void Update() override;
    void LateUpdate() override;

    tuning::SwerveRestore CurrentLevelSwerveRestore() const override;
    const std::vector<engine::core::Ref<engine::core::Transform>>& RespawnPoints() const override { return respawnPoints; }
    engine::core::Transform* GetNearestRespawnPoint(const engine::core::Vec3& position) const override;
    int GetNearestRespawnPointIndex(const engine::core::Vec3& position) const override;
    engine::core::Transform* PlayerLeftHandFinishPosition() const override { return playerLeftHandFinishPosition.Get(); }
    engine::render::Camera* MainCamera() const override { return mainCamera.Get(); }
    void ShowSlowDownTutorialView() override;
    camera::OrbitCameraController* CameraController() const override { return cameraController.Get(); }
    engine::core::Transform* MainCameraTarget() const override { return mainCameraTarget.Get(); }
    engine::core::Transform* AfterKilledCameraTarget() const override { return afterKilledCameraTarget.Get(); }
    void SetPlayerLeftHandFinishPosition(engine::core::Transform* point) override { playerLeftHandFinishPosition = point; }
    void SetFinishCameraPosition(engine::core::Transform* view) override { finishCameraPosition = view; }

private:
    void Say(const std::string& what) const;

    entities::MovementState lastState = entities::MovementState::None;
    bool lastKilled = false;
    bool lastKnockback = false;
    bool lastSwerving = false;
    bool tutorialOffered = false;
};

} // namespace lurch::game::character::sandbox
