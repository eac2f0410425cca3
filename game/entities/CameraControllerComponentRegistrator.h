#pragma once
// The follow targets and smoothing of the camera system, as set in the scene. The smoothed
// position and heading are the system's own and are left as they are.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflect.h"

namespace lurch::game::entities {

class CameraControllerComponentRegistrator final : public engine::core::Component {
    LURCH_TYPE(CameraControllerComponentRegistrator)
public:
    engine::core::Ref<engine::core::Transform> followTarget;
    engine::core::Ref<engine::core::Transform> rotationTarget;
    bool smoothFollow = false;
    float followSpeed = 0;
    engine::core::Vec3 offset{0.0f};
    float rotationSpeed = 0;
    engine::core::Vec3 targetPosition{0.0f};
    engine::core::Vec3 targetRotation{0.0f};

    void Awake() override;
};

} // namespace lurch::game::entities
