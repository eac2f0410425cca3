/*
 * Builds, composes and inverts the affine maps that UI elements chain from canvas to screen; the
 * linear part is stored by columns, (a, b) and (c, d), with the translation applied last.
 */
#include "engine/ui/Affine2.h"

#include <cmath>

namespace lurch::engine::ui {

Affine2 Affine2::Rotate(float radians) {
    float cs = std::cos(radians), sn = std::sin(radians);
    return {cs, sn, -sn, cs, 0, 0};
}

Affine2 Affine2::Pose(core::Vec2 t, float radians, core::Vec2 s) {
    if (radians == 0) return {s.x, 0, 0, s.y, t.x, t.y};
    float cs = std::cos(radians), sn = std::sin(radians);
    return {cs * s.x, sn * s.x, -sn * s.y, cs * s.y, t.x, t.y};
}

Affine2 Affine2::operator*(const Affine2& o) const {
    return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d, b * o.c + d * o.d,
            a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
}

Affine2 Affine2::Inverse() const {
    float det = Determinant();
    if (det == 0) return {0, 0, 0, 0, 0, 0}; // a collapsed element maps nothing back
    float inv = 1.0f / det;
    Affine2 r{d * inv, -b * inv, -c * inv, a * inv, 0, 0};
    // The translation is undone through the inverted linear part, so r's four factors must be set
    // first. With scale 2 and tx 10, r.a is 0.5 and r.tx is -5: 14 maps back to 2.
    r.tx = -(r.a * tx + r.c * ty);
    r.ty = -(r.b * tx + r.d * ty);
    return r;
}

float Affine2::ScaleY() const { return std::sqrt(c * c + d * d); }

} // namespace lurch::engine::ui
