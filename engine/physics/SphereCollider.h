#pragma once
// A sphere; its radius is scaled by the largest axis of the object's scale.
#include "engine/physics/Collider.h"

namespace lurch::engine::physics {

class SphereCollider final : public Collider {
    LURCH_TYPE(SphereCollider)
public:
    float Radius() const { return radius; }
    void SetRadius(float value);
    ColliderShape Shape() const override;

private:
    float radius = 0.5f;
};

} // namespace lurch::engine::physics
