#pragma once
// A capsule along one local axis (`direction`: 0 = X, 1 = Y, 2 = Z). `height` is end to end,
// caps included; a height below twice the radius makes a sphere.
#include "engine/physics/Collider.h"

namespace lurch::engine::physics {

class CapsuleCollider final : public Collider {
    LURCH_TYPE(CapsuleCollider)
public:
    float Radius() const { return radius; }
    void SetRadius(float value);
    float Height() const { return height; }
    void SetHeight(float value);
    int Direction() const { return direction; }
    void SetDirection(int axis);
    ColliderShape Shape() const override;

private:
    float radius = 0.5f;
    float height = 2;
    int direction = 1;
};

} // namespace lurch::engine::physics
