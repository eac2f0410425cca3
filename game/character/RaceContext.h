#pragma once
// What a runner's body reads from and asks of the race it runs in. The race controller
// implements it; so does any scene that runs runners without a full race (the runner sandbox).
// A body finds it through its `gameManager` reference (the path of the object that carries it).
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/tuning/SwerveRestore.h"

namespace lurch::engine::render {
class Camera;
}

namespace lurch::game::camera {
class OrbitCameraController;
}

namespace lurch::game::character {

class RaceContext : public engine::core::Component {
public:
    // The race of this run: the latest one that woke and is not yet destroyed, or null.
    // Finish markers in location scenes register with it.
    static RaceContext* Instance();
    void Awake() override;
    void OnDestroy() override;

    // The current level's run swerve time and restore time.
    virtual tuning::SwerveRestore CurrentLevelSwerveRestore() const = 0;
    // Along the course, start first; may be empty.
    virtual const std::vector<engine::core::Ref<engine::core::Transform>>& RespawnPoints() const = 0;
    // Null when there are no respawn points.
    virtual engine::core::Transform* GetNearestRespawnPoint(const engine::core::Vec3& position) const = 0;
    // -1 when there are no respawn points.
    virtual int GetNearestRespawnPointIndex(const engine::core::Vec3& position) const = 0;
    // Where a finishing runner's left hand is led; may be null.
    virtual engine::core::Transform* PlayerLeftHandFinishPosition() const = 0;
    // The camera the player sees through; may be null.
    virtual engine::render::Camera* MainCamera() const = 0;
    // The race decides whether the tutorial is due.
    virtual void ShowSlowDownTutorialView() = 0;
    // The orbit camera rig and the two targets it swaps between on a kill and a respawn.
    virtual camera::OrbitCameraController* CameraController() const = 0;
    virtual engine::core::Transform* MainCameraTarget() const = 0;
    virtual engine::core::Transform* AfterKilledCameraTarget() const = 0;

    // Written by the markers at the finish (the hand point and the finish view).
    virtual void SetPlayerLeftHandFinishPosition(engine::core::Transform* point) = 0;
    virtual void SetFinishCameraPosition(engine::core::Transform* view) = 0;
};

} // namespace lurch::game::character
