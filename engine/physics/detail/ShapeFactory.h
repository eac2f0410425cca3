#pragma once
// Builds Bullet shapes from collider descriptions. Private to the module.
#include <memory>
#include <string>
#include <vector>

#include <BulletCollision/CollisionShapes/btCollisionShape.h>
#include <BulletCollision/CollisionShapes/btTriangleIndexVertexArray.h>

#include "engine/physics/ColliderShape.h"

namespace lurch::engine::physics::detail {

// A shape and the mesh storage it points into (declared first, so it is released last).
struct BuiltShape {
    std::vector<btScalar> vertices;
    std::vector<int> indices;
    std::unique_ptr<btTriangleIndexVertexArray> mesh;
    std::unique_ptr<btCollisionShape> shape;
    float volume = 0;    // m³, to share a body's mass among its colliders
    bool concave = false;
};

class ShapeFactory {
public:
    // Null with `error` set when the description cannot make a shape.
    static std::unique_ptr<BuiltShape> Build(const ColliderShape& description, const core::Vec3& scale,
                                             std::string& error);
};

} // namespace lurch::engine::physics::detail
