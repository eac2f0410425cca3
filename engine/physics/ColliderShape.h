#pragma once
// What a collider is made of, in its own object's unscaled local units. Colliders hand this
// to the world, which builds the simulation shape from it with the object's scale applied.
#include <vector>

#include "engine/core/Math.h"

namespace lurch::engine::physics {

struct ColliderShape {
    enum class Kind { Box, Sphere, Capsule, Mesh };
    Kind kind = Kind::Box;
    core::Vec3 size{1};     // box: full edge lengths
    float radius = 0.5f;    // sphere, capsule
    float height = 2;       // capsule: end to end, caps included
    int direction = 1;      // capsule: 0 = X, 1 = Y, 2 = Z
    // Mesh: three indices per triangle into the vertices; owned by the collider.
    const std::vector<core::Vec3>* vertices = nullptr;
    const std::vector<int>* triangles = nullptr;
};

} // namespace lurch::engine::physics
