#pragma once
// The six planes of a view-projection matrix, for skipping what a view cannot see.
#include "engine/core/Math.h"
#include "engine/render/Bounds.h"

namespace lurch::engine::render::detail {

class Frustum {
public:
    explicit Frustum(const core::Mat4& viewProjection);
    // False only when the box is wholly outside one plane.
    bool Intersects(const Bounds& box) const;

private:
    core::Vec4 planes[6];
};

} // namespace lurch::engine::render::detail
