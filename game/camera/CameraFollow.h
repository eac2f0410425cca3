#pragma once
// The middle link of the camera chain: imposes its pitch `y` on the orbit rig every frame and
// takes on the rig's pose every late frame, for the race controller to place the real camera
// from. The wasted sequence raises `y`; a respawn puts it back with RestoreAngle.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflect.h"
#include "game/camera/OrbitCameraController.h"

namespace lurch::game::camera {

class CameraFollow final : public engine::core::Component {
    LURCH_TYPE(CameraFollow)
public:
    engine::core::Ref<OrbitCameraController> cameraController;
    float y = 0; // pitch imposed on the rig, degrees

    void Start() override;
    void Update() override;
    void LateUpdate() override;

    void RestoreAngle();
    float GetStartY() const { return startY; }

    // Takes on the rig's pose of this frame, bringing the rig up to date first. The race
    // controller may call it from its own LateUpdate before it places the real camera, so no
    // link of the chain lags a frame whatever order the late hooks run in.
    void CopyRigPose();

private:
    float startY = 0; // y as the scene set it
};

} // namespace lurch::game::camera
