/*
 * Adds the puppet, ragdoll and sandbox component types to the one global type registry.
 */
#include "engine/puppet/PuppetTypes.h"

#include "engine/core/Reflect.h"
#include "engine/puppet/BehaviourFall.h"
#include "engine/puppet/BehaviourPuppet.h"
#include "engine/puppet/AnimatedLook.h"
#include "engine/puppet/KinematicRoot.h"
#include "engine/puppet/MuscleCollisionBroadcaster.h"
#include "engine/puppet/PropHolder.h"
#include "engine/puppet/Puppet.h"
#include "engine/puppet/RagdollRig.h"
#include "engine/puppet/sandbox/SandboxMover.h"
#include "engine/puppet/sandbox/SandboxRunner.h"

namespace lurch::engine::puppet {

// Has to run before a scene that names one of these types is read; a new component type of the
// puppet needs its own line here to be found by name.
void RegisterPuppetTypes() {
    auto& registry = core::TypeRegistry::Global();
    registry.Register<Puppet>();
    registry.Register<BehaviourPuppet>();
    registry.Register<BehaviourFall>();
    registry.Register<MuscleCollisionBroadcaster>();
    registry.Register<PropHolder>();
    registry.Register<KinematicRoot>();
    registry.Register<RagdollRig>();
    registry.Register<AnimatedLook>();
    registry.Register<sandbox::SandboxRunner>();
    registry.Register<sandbox::SandboxMover>();
}

} // namespace lurch::engine::puppet
