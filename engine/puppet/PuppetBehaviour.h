#pragma once
// Base of what plays on top of a puppet: the balance and fall behaviours. The puppet calls the
// hooks of its behaviours from its own step; each behaviour shapes that step's pins and muscles
// through the puppet (ScaleStepPin, ScaleStepMuscle, SetLocalTargetOverride).
#include "engine/core/Component.h"
#include "engine/core/Reflect.h"
#include "engine/core/Ref.h"
#include "engine/puppet/PuppetState.h"

namespace lurch::engine::puppet {

class Puppet;

class PuppetBehaviour : public core::Component {
    LURCH_TYPE(PuppetBehaviour)
public:
    // Found on this object or above it when left empty.
    core::Ref<Puppet> puppet;

    // Every physics step before the drives, while the behaviour is enabled and the puppet alive.
    virtual void OnPreStep(float /*dt*/) {}
    // A body of the ragdoll started touching something, while the behaviour is enabled.
    virtual void OnMuscleCollision(int /*muscle*/, const core::Collision& /*collision*/) {}
    // A scripted hit on a body (MuscleCollisionBroadcaster::Hit), while the behaviour is enabled.
    virtual void OnMuscleHit(int /*muscle*/, float /*unpin*/) {}
    // Kill and set alive; every behaviour hears it, enabled or not.
    virtual void OnPuppetStateChanged(PuppetState /*from*/, PuppetState /*to*/) {}
    // The body is down or going down: the animated character then stays with the hips.
    virtual bool IsOffBalance() const { return false; }

    void Awake() override;
    void OnDestroy() override;

    Puppet* GetPuppet() const { return puppet.Get(); }
};

} // namespace lurch::engine::puppet
