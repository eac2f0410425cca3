#pragma once
// A free follow camera for looking around a scene from the keyboard: it eases after the
// object tagged "Player" at an offset, Q and E swing that offset around the runner, and F
// holds the camera where it is (still looking at the runner) until F is pressed again.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflect.h"
#include "engine/core/Transform.h"

namespace lurch::game::camera {

class CameraController final : public engine::core::Component {
    LURCH_TYPE(CameraController)
public:
    float rotateSpeed = 0; // degrees per frame while Q or E is held
    float offsetDistance = 0;
    float offsetHeight = 0;
    float smoothing = 0; // per second

    void Start() override;
    void Update() override;
    void LateUpdate() override;

private:
    engine::core::Ref<engine::core::Transform> cameraTarget;
    float rotate = 0; // -1, 0 or +1
    engine::core::Vec3 offset{0.0f}; // camera position relative to the target
    bool following = true;
    engine::core::Vec3 lastPosition{0.0f}; // where the camera stood at the end of the last frame
};

} // namespace lurch::game::camera
