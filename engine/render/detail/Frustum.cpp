/*
 * Turns a view-projection matrix into six clip planes and tests boxes against them, stopping at
 * the first plane that has the whole box behind it.
 */
#include "engine/render/detail/Frustum.h"

namespace lurch::engine::render::detail {

Frustum::Frustum(const core::Mat4& m) {
    const core::Vec4 row0(m[0][0], m[1][0], m[2][0], m[3][0]);
    const core::Vec4 row1(m[0][1], m[1][1], m[2][1], m[3][1]);
    const core::Vec4 row2(m[0][2], m[1][2], m[2][2], m[3][2]);
    const core::Vec4 row3(m[0][3], m[1][3], m[2][3], m[3][3]);
    // A clip-space point is inside when -w <= x <= w, so row3 + row0 stands for x + w >= 0 and
    // row3 - row0 for w - x >= 0; y and z follow alike.
    planes[0] = row3 + row0;
    planes[1] = row3 - row0;
    planes[2] = row3 + row1;
    planes[3] = row3 - row1;
    planes[4] = row3 + row2;
    planes[5] = row3 - row2;
}

bool Frustum::Intersects(const Bounds& box) const {
    if (box.empty) return false;
    for (const core::Vec4& p : planes) {
        // The corner furthest along the plane's normal.
        const core::Vec3 corner(p.x >= 0 ? box.max.x : box.min.x, p.y >= 0 ? box.max.y : box.min.y,
                                p.z >= 0 ? box.max.z : box.min.z);
        // The planes are not normalised, so this is no true distance; only its sign counts.
        if (p.x * corner.x + p.y * corner.y + p.z * corner.z + p.w < 0) return false;
    }
    return true;
}

} // namespace lurch::engine::render::detail
