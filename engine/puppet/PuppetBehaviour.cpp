/*
 * Enters a behaviour in its puppet's list on waking and takes it out on destruction.
 */
#include "engine/puppet/PuppetBehaviour.h"

#include "engine/puppet/Puppet.h"

namespace lurch::engine::puppet {

void PuppetBehaviour::Describe(core::TypeBuilder<PuppetBehaviour>& t) { t.Field("puppet", &PuppetBehaviour::puppet); }

void PuppetBehaviour::Awake() {
    // A puppet assigned beforehand wins over the search; if neither gives one, nothing is
    // registered.
    if (!puppet) puppet = GetSceneObject().GetComponentInParent<Puppet>();
    if (Puppet* p = puppet.Get()) p->AddBehaviour(*this);
}

void PuppetBehaviour::OnDestroy() {
    if (Puppet* p = puppet.Get()) p->RemoveBehaviour(*this);
}

} // namespace lurch::engine::puppet
