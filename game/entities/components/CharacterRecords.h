#pragma once
// What the systems reach of a character: its model, the transform that turns, its animator.
#include "engine/core/Codec.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Lurchway::Components {

struct CharacterComponent {
    lurch::engine::core::Ref<lurch::engine::core::SceneObject> characterModel;
    lurch::engine::core::Ref<lurch::engine::core::Transform> characterModelTransform; // the one that turns
    // The model's animator; typed as such once the animation module exists.
    lurch::engine::core::Ref<lurch::engine::core::Component> characterAnimator;
};

struct CharacterModelComponent {
    lurch::engine::core::Ref<lurch::engine::core::SceneObject> sceneObject;
    lurch::engine::core::Ref<lurch::engine::core::Transform> transform;
};

struct CharacterAnimatorComponent {
    // The animator the systems drive; typed as such once the animation module exists.
    lurch::engine::core::Ref<lurch::engine::core::Component> animator;
};

void Describe(lurch::engine::core::TypeBuilder<CharacterComponent>& type);
void Describe(lurch::engine::core::TypeBuilder<CharacterModelComponent>& type);
void Describe(lurch::engine::core::TypeBuilder<CharacterAnimatorComponent>& type);

} // namespace Lurchway::Components
