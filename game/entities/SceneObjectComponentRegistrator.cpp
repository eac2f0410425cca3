/*
 * Gives systems a way from an entity back to the scene object that carries this component.
 */
#include "game/entities/SceneObjectComponentRegistrator.h"

#include "game/entities/Registration.h"
#include "game/entities/components/SceneRecords.h"

namespace lurch::game::entities {

using Lurchway::Components::SceneObjectComponent;

// Empty because the object is taken from the component itself, not from scene data.
void SceneObjectComponentRegistrator::Describe(engine::core::TypeBuilder<SceneObjectComponentRegistrator>&) {}

void SceneObjectComponentRegistrator::Awake() {
    if (SceneObjectComponent* record = Registration::AddTo<SceneObjectComponent>(*this))
        record->sceneObject = &GetSceneObject();
}

} // namespace lurch::game::entities
