/*
 * Carries four scene references, read through Describe, into a CameraComponent record on the
 * entity when the object wakes.
 */
#include "game/entities/CameraComponentRegistrator.h"

#include "game/entities/Registration.h"
#include "game/entities/components/CameraRecords.h"

namespace lurch::game::entities {

using Lurchway::Components::CameraComponent;

void CameraComponentRegistrator::Describe(engine::core::TypeBuilder<CameraComponentRegistrator>& type) {
    type.Field("cameraComponent", &CameraComponentRegistrator::cameraComponent)
        .Field("cameraTransform", &CameraComponentRegistrator::cameraTransform)
        .Field("cameraRoot", &CameraComponentRegistrator::cameraRoot)
        .Field("cameraContainer", &CameraComponentRegistrator::cameraContainer);
}

void CameraComponentRegistrator::Awake() {
    CameraComponent* camera = Registration::AddTo<CameraComponent>(*this);
    // Without a record there is nothing to fill, and the references stay only on this component.
    if (!camera) return;
    // A new reference needs a field, a line in Describe and a copy here.
    camera->camera = cameraComponent;
    camera->transform = cameraTransform;
    camera->root = cameraRoot;
    camera->container = cameraContainer;
}

} // namespace lurch::game::entities
