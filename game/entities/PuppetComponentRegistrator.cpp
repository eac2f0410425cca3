/*
 * Copies four scene references into one PuppetComponent record when the component wakes. Scene
 * data sets the fields by the names in Describe, and PlayerEntity sets the same fields in code.
 */
#include "game/entities/PuppetComponentRegistrator.h"

#include "game/entities/Registration.h"
#include "game/entities/components/PuppetComponent.h"

namespace lurch::game::entities {

using Lurchway::Components::PuppetComponent;

void PuppetComponentRegistrator::Describe(engine::core::TypeBuilder<PuppetComponentRegistrator>& type) {
    type.Field("puppet", &PuppetComponentRegistrator::puppet)
        .Field("behaviourPuppet", &PuppetComponentRegistrator::behaviourPuppet)
        .Field("behaviourFall", &PuppetComponentRegistrator::behaviourFall)
        .Field("respawnPoint", &PuppetComponentRegistrator::respawnPoint);
}

void PuppetComponentRegistrator::Awake() {
    PuppetComponent* record = Registration::AddTo<PuppetComponent>(*this);
    if (!record) return;
    // Unset references are copied like the others, so a reader of the record has to check each one
    // before using it.
    record->puppet = puppet;
    record->behaviourPuppet = behaviourPuppet;
    record->behaviourFall = behaviourFall;
    record->respawnPoint = respawnPoint;
}

} // namespace lurch::game::entities
