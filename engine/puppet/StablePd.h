#pragma once
// The spring-damper law of the pins and muscles. The spring is evaluated at the state the body
// will have after the step (Tan, Liu and Turk's "stable PD"), so it cannot overshoot into an
// explosion at stiffnesses an explicit spring would not survive at the fixed step.
#include "engine/core/Math.h"

namespace lurch::engine::puppet {

class StablePd {
public:
    // The acceleration towards a target `error` away (target − current) moving at
    // `targetVelocity`, for a body moving at `velocity`. Works for positions (m) and for
    // rotation vectors (rad) alike. Zero when dt or the frequency is not positive.
    static core::Vec3 Acceleration(const core::Vec3& error, const core::Vec3& velocity, const core::Vec3& targetVelocity,
                                   float frequency, float damping, float dt);
    // Axis × angle (rad) of a rotation, along the shorter arc.
    static core::Vec3 RotationVector(const core::Quat& rotation);
    static core::Quat FromRotationVector(const core::Vec3& vector);
    // `value` shortened to at most `limit` (≥ 0).
    static core::Vec3 ClampLength(const core::Vec3& value, float limit);
    static bool IsFinite(const core::Vec3& v);
    static bool IsFinite(const core::Quat& q);
};

} // namespace lurch::engine::puppet
