/*
 * Converts between Euler angles and quaternions and provides angle and smoothing helpers. Both
 * conversions rely on the same order, Ry * Rx * Rz, and must change together.
 */
#include "engine/core/Math.h"

#include <cmath>

namespace lurch::engine::core {

Quat EulerToQuat(const Vec3& degrees) {
    Quat qx = glm::angleAxis(degrees.x * DEG2RAD, Vec3(1, 0, 0));
    Quat qy = glm::angleAxis(degrees.y * DEG2RAD, Vec3(0, 1, 0));
    Quat qz = glm::angleAxis(degrees.z * DEG2RAD, Vec3(0, 0, 1));
    // The rightmost factor acts first, so roll comes before pitch and heading.
    return qy * qx * qz;
}

namespace {
float Wrap360(float degrees) {
    float w = std::fmod(degrees, 360.0f);
    if (w < 0) w += 360.0f;
    // Adding 360 to a tiny negative remainder can round to exactly 360, which must become 0.
    if (w >= 360.0f) w -= 360.0f;
    return w;
}
} // namespace

Vec3 QuatToEuler(const Quat& q) {
    // Inverse of R = Ry * Rx * Rz; m[col][row] in glm.
    glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    float sinX = -m[2][1];
    // Rounding can push the sine just past 1, where asin would return NaN.
    sinX = std::fmax(-1.0f, std::fmin(1.0f, sinX));
    float x = std::asin(sinX);
    float y, z;
    if (std::fabs(sinX) < 0.99999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Gimbal lock: put all the heading into Y.
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0;
    }
    return {Wrap360(x * RAD2DEG), Wrap360(y * RAD2DEG), Wrap360(z * RAD2DEG)};
}

// From 350 to 10 the raw difference is -340, which becomes 20. Exactly -180 becomes 180.
float DeltaAngle(float a, float b) {
    float d = std::fmod(b - a, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    if (d <= -180.0f) d += 360.0f;
    return d;
}

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime) {
    // Also catches NaN, and leaves the velocity as it was.
    if (!(deltaTime > 0)) return current;
    // Keeps the division below away from zero.
    smoothTime = std::fmax(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float k = omega * deltaTime;
    // A cheap and accurate approximation of exp(-k).
    const float decay = 1.0f / (1.0f + k + 0.48f * k * k + 0.235f * k * k * k);
    const float change = current - target;
    const float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    float result = target + (change + temp) * decay;
    // Passing the target would be an overshoot: stop on it.
    if ((target - current > 0) == (result > target)) {
        result = target;
        velocity = 0;
    }
    return result;
}

} // namespace lurch::engine::core
