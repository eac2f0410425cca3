#pragma once
// One body of the ragdoll with its animated target: the bone whose world pose it follows,
// the muscle it hangs from (whose body its joint is connected to), and its settings.
#include <string>

#include "engine/core/Reflect.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/puppet/MuscleGains.h"
#include "engine/puppet/MuscleProps.h"

namespace lurch::engine::puppet {

struct Muscle {
    std::string name;
    core::Ref<physics::Rigidbody> rigidbody;
    core::Ref<core::Transform> target; // the animated bone
    int parent = -1;                   // index of the muscle it hangs from; -1 for the root (hips)
    MuscleProps props;
    MuscleGains gains;
};
void Describe(core::TypeBuilder<Muscle>& type);

} // namespace lurch::engine::puppet
