/*
 * Groups references to a puppet, its behaviours and a transform in one record; the objects they
 * refer to live outside it.
 */
#pragma once
// The character's active ragdoll and where it respawns.
#include "engine/core/Codec.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/puppet/BehaviourFall.h"
#include "engine/puppet/BehaviourPuppet.h"
#include "engine/puppet/Puppet.h"

namespace Lurchway::Components {

struct PuppetComponent {
    lurch::engine::core::Ref<lurch::engine::puppet::Puppet> puppet;
    lurch::engine::core::Ref<lurch::engine::puppet::BehaviourPuppet> behaviourPuppet; // its balance
    lurch::engine::core::Ref<lurch::engine::puppet::BehaviourFall> behaviourFall;
    lurch::engine::core::Ref<lurch::engine::core::Transform> respawnPoint;
};

// Kept in the record's own namespace, where an unqualified call finds it through the template
// argument of TypeBuilder.
void Describe(lurch::engine::core::TypeBuilder<PuppetComponent>& type);

} // namespace Lurchway::Components
