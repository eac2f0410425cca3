/*
 * Copies one scene transform reference from a registrator's field into a newly added record when
 * the registrator awakes.
 */
#include "game/entities/TransformComponentRegistrator.h"

#include "game/entities/Registration.h"
#include "game/entities/components/SceneRecords.h"

namespace lurch::game::entities {

using Lurchway::Components::TransformComponent;

void TransformComponentRegistrator::Describe(engine::core::TypeBuilder<TransformComponentRegistrator>& type) {
    type.Field("value", &TransformComponentRegistrator::value);
}

void TransformComponentRegistrator::Awake() {
    // AddTo can yield null; the reference is then dropped and nothing is written.
    if (TransformComponent* record = Registration::AddTo<TransformComponent>(*this)) record->transform = value;
}

} // namespace lurch::game::entities
