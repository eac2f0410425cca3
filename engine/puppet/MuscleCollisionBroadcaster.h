#pragma once
// On every body of the ragdoll: hands the body's contacts to its puppet, and takes scripted
// hits. A hit loosens the muscle by `unpin` (in the balance behaviour's units: m/s of speed
// change over its threshold, `collisionResistance` of which unpin the body completely) and
// pushes the body with `force` (N, over the next physics step) at a world point.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Reflect.h"
#include "engine/core/Ref.h"

namespace lurch::engine::puppet {

class Puppet;

class MuscleCollisionBroadcaster final : public core::Component {
    LURCH_TYPE(MuscleCollisionBroadcaster)
public:
    core::Ref<Puppet> puppet;
    int muscleIndex = -1;

    void Hit(float unpin, const core::Vec3& force, const core::Vec3& position);
    void OnCollisionEnter(const core::Collision& collision) override;
};

} // namespace lurch::engine::puppet
