/*
 * Writes its pitch to the rig in Update and copies the rig's pose in LateUpdate; without a rig
 * both do nothing.
 */
#include "game/camera/CameraFollow.h"

namespace lurch::game::camera {

void CameraFollow::Describe(engine::core::TypeBuilder<CameraFollow>& type) {
    type.Field("cameraController", &CameraFollow::cameraController)
        .Field("y", &CameraFollow::y)
        .Method("RestoreAngle", &CameraFollow::RestoreAngle);
}

// Must run before anything changes y, or RestoreAngle would return to the changed value.
void CameraFollow::Start() { startY = y; }

void CameraFollow::Update() {
    if (cameraController) cameraController->y = y;
}

void CameraFollow::LateUpdate() { CopyRigPose(); }

void CameraFollow::CopyRigPose() {
    OrbitCameraController* rig = cameraController.Get();
    if (!rig) return;
    rig->EnsureLateUpdated();
    engine::core::Transform& from = rig->GetTransform();
    GetTransform().SetPositionAndRotation(from.Position(), from.Rotation());
}

void CameraFollow::RestoreAngle() { y = startY; }

} // namespace lurch::game::camera
