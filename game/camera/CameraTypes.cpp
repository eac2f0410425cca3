/*
 * Enters the camera components in the global type registry and the camera system in SystemCatalog,
 * two separate lists filled by one call.
 */
#include "game/camera/CameraTypes.h"

#include "engine/core/Reflect.h"
#include "game/camera/CameraController.h"
#include "game/camera/CameraFollow.h"
#include "game/camera/FinishCameraPosition.h"
#include "game/camera/OrbitCameraController.h"
#include "game/camera/DrunkCameraEffect.h"
#include "game/camera/SetSkybox.h"
#include "game/camera/drunk_effect.h"
#include "game/entities/SystemCatalog.h"
#include "game/entities/systems/CameraControllerSystem.h"

namespace lurch::game::camera {

void RegisterCameraTypes() {
    auto& registry = engine::core::TypeRegistry::Global();
    registry.Register<OrbitCameraController>();
    registry.Register<CameraFollow>();
    registry.Register<FinishCameraPosition>();
    registry.Register<CameraController>();
    // This one is a system and not a component, so it goes to the catalog; its place among the
    // component registrations is kept as written.
    entities::SystemCatalog::Register<entities::systems::CameraControllerSystem>();
    registry.Register<drunk_effect>();
    registry.Register<DrunkCameraEffect>();
    registry.Register<SetSkybox>();
}

} // namespace lurch::game::camera
