#pragma once
// Registers the character's active ragdoll, its balance and fall behaviours and its respawn point.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflect.h"
#include "engine/puppet/BehaviourFall.h"
#include "engine/puppet/BehaviourPuppet.h"
#include "engine/puppet/Puppet.h"

namespace lurch::game::entities {

class PuppetComponentRegistrator final : public engine::core::Component {
    LURCH_TYPE(PuppetComponentRegistrator)
public:
    engine::core::Ref<engine::puppet::Puppet> puppet;
    engine::core::Ref<engine::puppet::BehaviourPuppet> behaviourPuppet;
    engine::core::Ref<engine::puppet::BehaviourFall> behaviourFall;
    engine::core::Ref<engine::core::Transform> respawnPoint;

    void Awake() override;
};

} // namespace lurch::game::entities
