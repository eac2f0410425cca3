#pragma once
// What a ray or sphere cast found. The pointers are valid for the current frame.
#include "engine/core/Math.h"

namespace lurch::engine::physics {

class Collider;
class Rigidbody;

struct RaycastHit {
    core::Vec3 point{0};  // on the surface that was hit
    core::Vec3 normal{0}; // of that surface, towards the caster
    float distance = 0;   // along the cast direction from the origin
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr; // the collider's body, null for static scenery
};

} // namespace lurch::engine::physics
