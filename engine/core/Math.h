#pragma once
// The engine's math types. World axes: +X right, +Y up, +Z forward. A positive turn about Y
// swings +Z towards +X (clockwise seen from above). Euler angles are degrees applied
// Z, then X, then Y (roll, pitch, heading), the order the game's angles are written in.
#define GLM_FORCE_XYZW_ONLY
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace lurch::engine::core {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

struct Color {
    float r = 0, g = 0, b = 0, a = 1;
    bool operator==(const Color&) const = default;
};

inline constexpr float DEG2RAD = 0.017453292519943295f;
inline constexpr float RAD2DEG = 57.29577951308232f;

inline Quat IdentityQuat() { return Quat(1, 0, 0, 0); }

// Rotation for Euler angles in degrees (Z, then X, then Y).
Quat EulerToQuat(const Vec3& degrees);
// Euler angles in degrees, each in [0, 360).
Vec3 QuatToEuler(const Quat& rotation);
// Shortest signed difference b - a in degrees, in (-180, 180].
float DeltaAngle(float a, float b);
// Moves `current` towards `target` like a critically damped spring that settles in about
// `smoothTime` seconds, never overshooting; `velocity` carries the motion between calls.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime);

} // namespace lurch::engine::core
