/*
 * Describe exposes the follow settings to the scene, and Awake copies them once into a
 * CameraControllerComponent record on the entity. Later changes to this component's fields do not
 * reach the record through this code.
 */
#include "game/entities/CameraControllerComponentRegistrator.h"

#include "game/entities/Registration.h"
#include "game/entities/components/CameraRecords.h"

namespace lurch::game::entities {

using Lurchway::Components::CameraControllerComponent;

void CameraControllerComponentRegistrator::Describe(engine::core::TypeBuilder<CameraControllerComponentRegistrator>& type) {
    using R = CameraControllerComponentRegistrator;
    type.Field("followTarget", &R::followTarget)
        .Field("rotationTarget", &R::rotationTarget)
        .Field("smoothFollow", &R::smoothFollow)
        .Field("followSpeed", &R::followSpeed)
        .Field("offset", &R::offset)
        .Field("rotationSpeed", &R::rotationSpeed)
        .Field("targetPosition", &R::targetPosition)
        .Field("targetRotation", &R::targetRotation);
}

void CameraControllerComponentRegistrator::Awake() {
    CameraControllerComponent* controller = Registration::AddTo<CameraControllerComponent>(*this);
    if (!controller) return;
    // Copied member by member instead of replacing the record, so members not named here keep the
    // values they already have. A new setting therefore needs its own line here as well as in
    // Describe.
    controller->followTarget = followTarget;
    controller->rotationTarget = rotationTarget;
    controller->smoothFollow = smoothFollow;
    controller->followSpeed = followSpeed;
    controller->offset = offset;
    controller->rotationSpeed = rotationSpeed;
    controller->targetPosition = targetPosition;
    controller->targetRotation = targetRotation;
}

} // namespace lurch::game::entities
