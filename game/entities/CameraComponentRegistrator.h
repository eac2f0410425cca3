#pragma once
// Tells the camera system which camera it moves and through which transforms.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflect.h"

namespace lurch::game::entities {

class CameraComponentRegistrator final : public engine::core::Component {
    LURCH_TYPE(CameraComponentRegistrator)
public:
    // The camera; typed as such once the render module exists.
    engine::core::Ref<engine::core::Component> cameraComponent;
    engine::core::Ref<engine::core::Transform> cameraTransform;
    engine::core::Ref<engine::core::Transform> cameraRoot;
    engine::core::Ref<engine::core::Transform> cameraContainer;

    void Awake() override;
};

} // namespace lurch::game::entities
