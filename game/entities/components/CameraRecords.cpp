/*
 * Gives reflection the field names of the camera rig and of the follow camera, one Describe
 * overload per record, chosen by the builder's type.
 */
#include "game/entities/components/CameraRecords.h"

#include "engine/core/Reflect.h"

namespace Lurchway::Components {

using lurch::engine::core::TypeBuilder;

void Describe(TypeBuilder<CameraComponent>& type) {
    type.Field("camera", &CameraComponent::camera)
        .Field("transform", &CameraComponent::transform)
        .Field("root", &CameraComponent::root)
        .Field("container", &CameraComponent::container);
}

void Describe(TypeBuilder<CameraControllerComponent>& type) {
    using C = CameraControllerComponent;
    // Settings such as followSpeed and offset stand in the same list as the smoothed and target
    // values, so a reader of the description sees both.
    type.Field("followTarget", &C::followTarget)
        .Field("rotationTarget", &C::rotationTarget)
        .Field("smoothFollow", &C::smoothFollow)
        .Field("followSpeed", &C::followSpeed)
        .Field("offset", &C::offset)
        .Field("rotationSpeed", &C::rotationSpeed)
        .Field("smoothPosition", &C::smoothPosition)
        .Field("smoothRotation", &C::smoothRotation)
        .Field("targetPosition", &C::targetPosition)
        .Field("targetRotation", &C::targetRotation);
}

} // namespace Lurchway::Components
