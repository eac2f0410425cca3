/*
 * Registers the ragdoll record's references for reflection, so that code working through the type
 * description can reach them by name as well as by member.
 */
#include "game/entities/components/PuppetComponent.h"

#include "engine/core/Reflect.h"

namespace Lurchway::Components {

void Describe(lurch::engine::core::TypeBuilder<PuppetComponent>& type) {
    type.Field("puppet", &PuppetComponent::puppet)
        .Field("behaviourPuppet", &PuppetComponent::behaviourPuppet)
        .Field("behaviourFall", &PuppetComponent::behaviourFall)
        .Field("respawnPoint", &PuppetComponent::respawnPoint);
}

} // namespace Lurchway::Components
