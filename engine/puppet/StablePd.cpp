/*
 * Computes spring-damper accelerations and converts rotations to and from axis-times-angle
 * vectors, with degenerate input handled apart.
 */
#include "engine/puppet/StablePd.h"

#include <cmath>

namespace lurch::engine::puppet {

core::Vec3 StablePd::Acceleration(const core::Vec3& error, const core::Vec3& velocity, const core::Vec3& targetVelocity,
                                  float frequency, float damping, float dt) {
    if (!(dt > 0) || !(frequency > 0)) return core::Vec3(0);
    const float kp = frequency * frequency;
    const float kd = 2 * damping * frequency;
    // The divisor comes from solving for the velocity at the end of the step. With frequency 10,
    // damping 1 and dt 0.02, kp is 100, kd 20 and the divisor 1.44, so a resting body 1 m from a
    // still target gets about 69 m/s².
    return (kp * (error - dt * velocity) + kd * (targetVelocity - velocity)) / (1 + kd * dt + kp * dt * dt);
}

core::Vec3 StablePd::RotationVector(const core::Quat& rotation) {
    core::Quat q = rotation;
    const float norm = glm::length(q);
    if (!(norm > 1e-12f)) return core::Vec3(0);
    q /= norm;
    // q and -q are the same rotation; a non-negative w picks the angle of at most half a turn.
    if (q.w < 0) q = -q;
    const core::Vec3 axis(q.x, q.y, q.z);
    const float s = glm::length(axis);
    if (s < 1e-6f) return 2.0f * axis; // small angles: sin(a/2) ≈ a/2
    return axis * (2 * std::atan2(s, q.w) / s);
}

core::Quat StablePd::FromRotationVector(const core::Vec3& vector) {
    const float angle = glm::length(vector);
    if (angle < 1e-9f) return glm::normalize(core::Quat(1, vector.x * 0.5f, vector.y * 0.5f, vector.z * 0.5f));
    return glm::angleAxis(angle, vector / angle);
}

core::Vec3 StablePd::ClampLength(const core::Vec3& value, float limit) {
    const float length = glm::length(value);
    if (length <= limit || !(length > 0)) return value;
    return value * (limit / length);
}

// A NaN or infinite component carries through the sum, so one test covers them all.
bool StablePd::IsFinite(const core::Vec3& v) { return std::isfinite(v.x + v.y + v.z); }
bool StablePd::IsFinite(const core::Quat& q) { return std::isfinite(q.x + q.y + q.z + q.w); }

} // namespace lurch::engine::puppet
