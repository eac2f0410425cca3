#pragma once
// A box; `size` holds the full edge lengths, scaled by the object's scale.
#include "engine/physics/Collider.h"

namespace lurch::engine::physics {

class BoxCollider final : public Collider {
    LURCH_TYPE(BoxCollider)
public:
    core::Vec3 Size() const { return size; }
    void SetSize(const core::Vec3& value);
    ColliderShape Shape() const override;

private:
    core::Vec3 size{1};
};

} // namespace lurch::engine::physics
