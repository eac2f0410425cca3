/*
 * Eases each camera rig towards its targets and writes the result to the rig's root. The eased
 * position and heading are kept in the controller between frames, and a missing target leaves its
 * value where it was.
 */
#include "game/entities/systems/CameraControllerSystem.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace lurch::game::entities::systems {

void CameraControllerSystem::Init(engine::ecs::World& world) {
    cameraFilter = &world.GetFilter<Inc<CameraComponent, CameraControllerComponent>>();
}

void CameraControllerSystem::Run() {
    const float dt = engine::core::Time::DeltaTime();
    for (std::size_t i : cameraFilter->Walk()) {
        const CameraComponent& camera = cameraFilter->Get1(i);
        CameraControllerComponent& controller = cameraFilter->Get2(i);
        if (engine::core::Transform* follow = controller.followTarget.Get()) {
            // At 0.02 seconds and speed 5 the rig covers a tenth of the remaining distance. The
            // clamp stops a long frame from overshooting the target.
            const float t = std::clamp(dt * controller.followSpeed, 0.0f, 1.0f);
            controller.smoothPosition = glm::mix(controller.smoothPosition, follow->Position(), t);
        }
        if (engine::core::Transform* heading = controller.rotationTarget.Get()) {
            const float t = std::clamp(dt * controller.rotationSpeed, 0.0f, 1.0f);
            const float yaw = controller.smoothRotation.y + (heading->EulerAngles().y - controller.smoothRotation.y) * t;
            // Only the heading is followed; pitch and roll are held at 0.
            controller.smoothRotation = engine::core::Vec3(0, yaw, 0);
        }
        if (engine::core::Transform* root = camera.root.Get()) {
            // The offset is added only on writing, so it never builds up in `smoothPosition`, and
            // it does not turn with the heading.
            root->SetPosition(controller.smoothPosition + controller.offset);
            root->SetEulerAngles(controller.smoothRotation);
        }
    }
}

} // namespace lurch::game::entities::systems
