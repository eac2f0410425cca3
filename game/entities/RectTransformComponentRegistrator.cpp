/*
 * Hands a UI rectangle chosen in the scene to the object's entity. The rectangle is a separate
 * reference and need not belong to the object that carries this component.
 */
#include "game/entities/RectTransformComponentRegistrator.h"

#include "game/entities/Registration.h"
#include "game/entities/components/HudRecords.h"

namespace lurch::game::entities {

using Lurchway::Components::RectTransformComponent;

void RectTransformComponentRegistrator::Describe(engine::core::TypeBuilder<RectTransformComponentRegistrator>& type) {
    type.Field("rectTransform", &RectTransformComponentRegistrator::rectTransform);
}

void RectTransformComponentRegistrator::Awake() {
    // Nothing is recorded when the registration is empty.
    if (RectTransformComponent* record = Registration::AddTo<RectTransformComponent>(*this))
        record->rectTransform = rectTransform;
}

} // namespace lurch::game::entities
