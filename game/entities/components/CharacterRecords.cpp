/*
 * Describes three character records, each through its own overload, as references to objects held
 * elsewhere.
 */
#include "game/entities/components/CharacterRecords.h"

#include "engine/core/Reflect.h"

namespace Lurchway::Components {

using lurch::engine::core::TypeBuilder;

void Describe(TypeBuilder<CharacterComponent>& type) {
    // The animator is called characterAnimator here but animator in CharacterAnimatorComponent;
    // the names are separate, so renaming one leaves the other.
    type.Field("characterModel", &CharacterComponent::characterModel)
        .Field("characterModelTransform", &CharacterComponent::characterModelTransform)
        .Field("characterAnimator", &CharacterComponent::characterAnimator);
}

void Describe(TypeBuilder<CharacterModelComponent>& type) {
    type.Field("sceneObject", &CharacterModelComponent::sceneObject)
        .Field("transform", &CharacterModelComponent::transform);
}

void Describe(TypeBuilder<CharacterAnimatorComponent>& type) {
    type.Field("animator", &CharacterAnimatorComponent::animator);
}

} // namespace Lurchway::Components
