#pragma once
// A 2D affine map: x' = a x + c y + tx, y' = b x + d y + ty. UI elements chain them from the
// canvas down: each maps an element's local space (origin at its pivot, y up) into its
// parent's, and the chain ends in screen pixels.
#include "engine/core/Math.h"

namespace lurch::engine::ui {

struct Affine2 {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static Affine2 Translate(core::Vec2 t) { return {1, 0, 0, 1, t.x, t.y}; }
    static Affine2 Scale(core::Vec2 s) { return {s.x, 0, 0, s.y, 0, 0}; }
    // Counter-clockwise in a y-up space.
    static Affine2 Rotate(float radians);
    // Translate(t) * Rotate(radians) * Scale(s), the pose of one element in its parent.
    static Affine2 Pose(core::Vec2 t, float radians, core::Vec2 s);

    core::Vec2 Apply(core::Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    core::Vec2 ApplyVector(core::Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    Affine2 operator*(const Affine2& o) const; // (this * o)(p) = this(o(p))
    Affine2 Inverse() const;
    float Determinant() const { return a * d - b * c; }
    // Length of the image of the unit y vector: how tall one local unit is on screen.
    float ScaleY() const;
    bool HasRotationOrShear() const { return b != 0 || c != 0; }
};

} // namespace lurch::engine::ui
