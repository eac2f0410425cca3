/*
 * Registers four records for reflection, each of which holds a single reference to something in
 * the scene. The overloads differ only in the record type given to TypeBuilder, which is how the
 * compiler picks one.
 */
#include "game/entities/components/SceneRecords.h"

#include "engine/core/Reflect.h"

namespace Lurchway::Components {

using lurch::engine::core::TypeBuilder;

void Describe(TypeBuilder<ObstaclesSpawnerComponent>& type) {
    type.Field("obstaclesSpawner", &ObstaclesSpawnerComponent::obstaclesSpawner);
}

void Describe(TypeBuilder<FinishRotateTarget>& type) { type.Field("target", &FinishRotateTarget::target); }

void Describe(TypeBuilder<SceneObjectComponent>& type) { type.Field("sceneObject", &SceneObjectComponent::sceneObject); }

void Describe(TypeBuilder<TransformComponent>& type) { type.Field("transform", &TransformComponent::transform); }

} // namespace Lurchway::Components
