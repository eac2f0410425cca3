#pragma once
// What the systems reach of a character: its model, the transform that turns, its animator.
#include "engine/animation/Animator.h"
#include "engine/core/Codec.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Lurchway::Components {

struct CharacterComponent {
    lurch::engine::core::Ref<lurch::engine::core::SceneObject> characterModel;
    lurch::engine::core::Ref<lurch::engine::core::Transform> characterModelTransform; // the one that turns
    lurch::engine::core::Ref<lurch::engine::animation::Animator> characterAnimator;
};

struct CharacterModelComponent {
    lurch::engine::core::Ref<lurch::engine::core::SceneObject> sceneObject;
    lurch::engine::core::Ref<lurch::engine::core::Transform> transform;
};

struct CharacterAnimatorComponent {
    lurch::engine::core::Ref<lurch::engine::animation::Animator> animator; // the one the systems drive
};

void Describe(lurch::engine::core::TypeBuilder<CharacterComponent>& type);
void Describe(lurch::engine::core::TypeBuilder<CharacterModelComponent>& type);
void Describe(lurch::engine::core::TypeBuilder<CharacterAnimatorComponent>& type);

} // namespace Lurchway::Components
