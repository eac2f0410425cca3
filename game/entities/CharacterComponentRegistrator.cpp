/*
 * Builds a character's entity records from scene references on Awake. One Registration serves all
 * the additions, so the records land on the same entity, and the two flags choose which optional
 * records join the main one.
 */
#include "game/entities/CharacterComponentRegistrator.h"

#include "game/entities/Registration.h"
#include "game/entities/components/CharacterRecords.h"
#include "game/entities/components/Tags.h"

namespace lurch::game::entities {

using namespace Lurchway::Components;

void CharacterComponentRegistrator::Describe(engine::core::TypeBuilder<CharacterComponentRegistrator>& type) {
    using R = CharacterComponentRegistrator;
    type.Field("registerCharacterModelComponent", &R::registerCharacterModelComponent)
        .Field("characterModelObject", &R::characterModelObject)
        .Field("characterModelTransform", &R::characterModelTransform)
        .Field("registerCharacterAnimatorComponent", &R::registerCharacterAnimatorComponent)
        .Field("characterAnimator", &R::characterAnimator);
}

void CharacterComponentRegistrator::Awake() {
    Registration registration(*this);
    // An unusable registration ends the work before any record is added.
    if (!registration) return;

    CharacterComponent& character = registration.Add<CharacterComponent>();
    character.characterModel = characterModelObject;
    character.characterModelTransform = characterModelTransform;
    character.characterAnimator = characterAnimator;

    // The optional record repeats references already in CharacterComponent, so a change of model
    // at run time has to reach both.
    if (registerCharacterModelComponent) {
        CharacterModelComponent& model = registration.Add<CharacterModelComponent>();
        model.sceneObject = characterModelObject;
        model.transform = characterModelTransform;
    }
    if (registerCharacterAnimatorComponent) registration.Add<CharacterAnimatorComponent>().animator = characterAnimator;

    // Written with its full name because plain Start would find the component's own method. The
    // update list in Entities removes this record as a one-frame type.
    registration.Add<Lurchway::Components::Start>();
}

} // namespace lurch::game::entities
