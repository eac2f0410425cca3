#pragma once
#include "engine/core/Math.h"

namespace lurch::engine::puppet {

// Where a muscle's body should be during a physics step, in world space, and how it moves.
struct MuscleTarget {
    core::Vec3 position{0};
    core::Quat rotation = core::IdentityQuat();
    core::Vec3 velocity{0};        // m/s of the body's origin
    core::Vec3 angularVelocity{0}; // rad/s
};

} // namespace lurch::engine::puppet
