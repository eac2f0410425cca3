#pragma once
// The character's active ragdoll and where it respawns.
#include "engine/core/Codec.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Lurchway::Components {

struct PuppetComponent {
    // The puppet, its balance behaviour and its fall behaviour; typed as such once the puppet
    // module exists.
    lurch::engine::core::Ref<lurch::engine::core::Component> puppet;
    lurch::engine::core::Ref<lurch::engine::core::Component> behaviourPuppet;
    lurch::engine::core::Ref<lurch::engine::core::Component> behaviourFall;
    lurch::engine::core::Ref<lurch::engine::core::Transform> respawnPoint;
};

void Describe(lurch::engine::core::TypeBuilder<PuppetComponent>& type);

} // namespace Lurchway::Components
