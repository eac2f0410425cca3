/*
 * Passes the contacts and scripted hits of one body on to its puppet, tagged with the body's
 * muscle index. The puppet ignores an index outside its list, and without a puppet both calls do
 * nothing.
 */
#include "engine/puppet/MuscleCollisionBroadcaster.h"

#include "engine/puppet/Puppet.h"

namespace lurch::engine::puppet {

void MuscleCollisionBroadcaster::Describe(core::TypeBuilder<MuscleCollisionBroadcaster>& t) {
    t.Field("puppet", &MuscleCollisionBroadcaster::puppet).Field("muscleIndex", &MuscleCollisionBroadcaster::muscleIndex);
}

void MuscleCollisionBroadcaster::Hit(float unpin, const core::Vec3& force, const core::Vec3& position) {
    if (Puppet* p = puppet.Get()) p->OnMuscleHit(muscleIndex, unpin, force, position);
}

void MuscleCollisionBroadcaster::OnCollisionEnter(const core::Collision& collision) {
    if (Puppet* p = puppet.Get()) p->OnMuscleCollision(muscleIndex, collision);
}

} // namespace lurch::engine::puppet
