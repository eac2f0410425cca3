/*
 * Translates vectors, quaternions and poses between the two libraries by copying components, and
 * tests them for NaN and infinity.
 */
#pragma once
// Conversions between the engine's math types and Bullet's. Private to the module.
#include <cmath>

#include <LinearMath/btTransform.h>

#include "engine/core/Math.h"

namespace lurch::engine::physics::detail {

using core::Quat;
using core::Vec3;

inline btVector3 ToBt(const Vec3& v) { return btVector3(v.x, v.y, v.z); }
// Bullet's constructor takes w last and Quat's takes it first, so the identity Quat(1, 0, 0, 0)
// becomes btQuaternion(0, 0, 0, 1).
inline btQuaternion ToBt(const Quat& q) { return btQuaternion(q.x, q.y, q.z, q.w); }
inline Vec3 ToVec(const btVector3& v) { return Vec3(v.x(), v.y(), v.z()); }
inline Quat ToQuat(const btQuaternion& q) { return Quat(q.w(), q.x(), q.y(), q.z()); }
// Position comes first here, though btTransform takes the rotation first.
inline btTransform ToBt(const Vec3& position, const Quat& rotation) { return btTransform(ToBt(rotation), ToBt(position)); }

inline bool IsFinite(const btVector3& v) { return std::isfinite(v.x()) && std::isfinite(v.y()) && std::isfinite(v.z()); }
inline bool IsFinite(const Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
inline bool IsFinite(const Quat& q) {
    return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}
// Checks the origin and the three basis rows, so one bad number anywhere rejects the pose.
inline bool IsFinite(const btTransform& t) {
    const btMatrix3x3& b = t.getBasis();
    return IsFinite(t.getOrigin()) && IsFinite(b[0]) && IsFinite(b[1]) && IsFinite(b[2]);
}

} // namespace lurch::engine::physics::detail
