#pragma once
// The main camera rig and the smoothing state of the camera that follows the player.
#include "engine/core/Codec.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace Lurchway::Components {

struct CameraComponent {
    // The camera; typed as such once the render module exists.
    lurch::engine::core::Ref<lurch::engine::core::Component> camera;
    lurch::engine::core::Ref<lurch::engine::core::Transform> transform; // the camera's own
    lurch::engine::core::Ref<lurch::engine::core::Transform> root;      // what the camera system moves and turns
    lurch::engine::core::Ref<lurch::engine::core::Transform> container; // between root and camera
};

struct CameraControllerComponent {
    lurch::engine::core::Ref<lurch::engine::core::Transform> followTarget;   // position followed
    lurch::engine::core::Ref<lurch::engine::core::Transform> rotationTarget; // heading followed
    bool smoothFollow = false;
    float followSpeed = 0; // position smoothing rate per second
    lurch::engine::core::Vec3 offset{0.0f}; // added to the smoothed position
    float rotationSpeed = 0; // heading smoothing rate per second
    lurch::engine::core::Vec3 smoothPosition{0.0f};
    lurch::engine::core::Vec3 smoothRotation{0.0f}; // Euler degrees
    lurch::engine::core::Vec3 targetPosition{0.0f};
    lurch::engine::core::Vec3 targetRotation{0.0f};
};

void Describe(lurch::engine::core::TypeBuilder<CameraComponent>& type);
void Describe(lurch::engine::core::TypeBuilder<CameraControllerComponent>& type);

} // namespace Lurchway::Components
