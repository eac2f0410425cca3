#pragma once
// An axis-aligned box, for culling and shadow fitting.
#include "engine/core/Math.h"

namespace lurch::engine::render {

struct Bounds {
    core::Vec3 min{0.0f};
    core::Vec3 max{0.0f};
    bool empty = true;

    core::Vec3 Center() const { return (min + max) * 0.5f; }
    core::Vec3 Extents() const { return (max - min) * 0.5f; }
    void Encapsulate(const core::Vec3& point);
    void Encapsulate(const Bounds& other);
    // The box around this box carried through `matrix` (exact for the corners).
    Bounds Transformed(const core::Mat4& matrix) const;
    bool Intersects(const Bounds& other) const;
};

} // namespace lurch::engine::render
