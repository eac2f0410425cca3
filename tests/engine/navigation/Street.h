#pragma once
// Street-like test worlds built in code, and geometric checks on what the mesh answers.
#include <cmath>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/navigation/NavMeshObstacle.h"
#include "engine/navigation/NavMeshSource.h"

namespace lurch::testing::navigation {
using engine::core::Runtime;
using engine::core::SceneObject;
using engine::core::Vec3;

// The street: 300 m along +x from 0, 20 m wide (z in [-10, 10]), its surface at y = 0.
inline constexpr float STREET_LENGTH = 300;
inline constexpr float STREET_HALF_WIDTH = 10;

inline SceneObject& AddFloor(Runtime& runtime, Vec3 center, Vec3 size, int sceneId = -1) {
    SceneObject& o = sceneId < 0 ? runtime.CreateObject("Floor") : runtime.CreateObjectInScene("Floor", sceneId);
    o.GetTransform().SetPosition(center);
    auto& source = o.AddComponent<engine::navigation::NavMeshSource>();
    source.size = size;
    return o;
}

inline SceneObject& AddStreet(Runtime& runtime, int sceneId = -1, float startX = 0) {
    return AddFloor(runtime, Vec3(startX + STREET_LENGTH / 2, -0.25f, 0), Vec3(STREET_LENGTH, 0.5f, 2 * STREET_HALF_WIDTH), sceneId);
}

// A carving box standing on the street, turned `yaw` degrees about the vertical.
inline SceneObject& AddObstacle(Runtime& runtime, Vec3 center, Vec3 size, float yaw = 0) {
    SceneObject& o = runtime.CreateObject("Obstacle");
    o.GetTransform().SetPosition(center);
    o.GetTransform().SetEulerAngles(Vec3(0, yaw, 0));
    o.AddComponent<engine::navigation::NavMeshObstacle>().size = size;
    return o;
}

// Whether the segment a-b passes over the obstacle's box, seen from above, with the box made
// smaller by `inset` metres on every side (negative: larger).
inline bool SegmentOverBox(Vec3 a, Vec3 b, const engine::navigation::NavMeshObstacle& box, float inset) {
    const auto& t = box.GetTransform();
    const Vec3 scale = t.LossyScale();
    const Vec3 la = t.InverseTransformPoint(a) - box.center, lb = t.InverseTransformPoint(b) - box.center;
    const float hx = std::abs(box.size.x) / 2 - inset / std::abs(scale.x);
    const float hz = std::abs(box.size.z) / 2 - inset / std::abs(scale.z);
    // Slab test on x and z.
    float enter = 0, leave = 1;
    const float from[2] = {la.x, la.z}, to[2] = {lb.x, lb.z}, half[2] = {hx, hz};
    for (int axis = 0; axis < 2; ++axis) {
        const float d = to[axis] - from[axis];
        if (std::abs(d) < 1e-9f) {
            if (std::abs(from[axis]) > half[axis]) return false;
            continue;
        }
        float t0 = (-half[axis] - from[axis]) / d, t1 = (half[axis] - from[axis]) / d;
        if (t0 > t1) std::swap(t0, t1);
        enter = std::max(enter, t0);
        leave = std::min(leave, t1);
        if (enter > leave) return false;
    }
    return true;
}

inline float PathLength(const std::vector<Vec3>& corners) {
    float length = 0;
    for (size_t i = 1; i < corners.size(); ++i) length += glm::distance(corners[i - 1], corners[i]);
    return length;
}

inline float Flat(Vec3 a, Vec3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

} // namespace lurch::testing::navigation
