#pragma once
// Records that point an entity at plain scene objects and transforms.
#include "engine/core/Codec.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Lurchway::Components {

// Declared for the obstacle spawner; nothing creates or reads it.
struct ObstaclesSpawnerComponent {
    // The street's obstacle spawner; typed as such once the hazards module has it.
    lurch::engine::core::Ref<lurch::engine::core::Component> obstaclesSpawner;
};

struct FinishRotateTarget {
    lurch::engine::core::Ref<lurch::engine::core::Transform> target;
};

struct SceneObjectComponent {
    lurch::engine::core::Ref<lurch::engine::core::SceneObject> sceneObject;
};

struct TransformComponent {
    lurch::engine::core::Ref<lurch::engine::core::Transform> transform;
};

void Describe(lurch::engine::core::TypeBuilder<ObstaclesSpawnerComponent>& type);
void Describe(lurch::engine::core::TypeBuilder<FinishRotateTarget>& type);
void Describe(lurch::engine::core::TypeBuilder<SceneObjectComponent>& type);
void Describe(lurch::engine::core::TypeBuilder<TransformComponent>& type);

} // namespace Lurchway::Components
