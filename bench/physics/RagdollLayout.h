#pragma once
// An 11-part ragdoll standing on the floor: the parts, where they are and how they are joined.
// The module's scene and the raw Bullet world of the benchmark are both built from it.
#include <array>

#include "engine/core/Math.h"

namespace lurch::bench {

using engine::core::Vec3;

struct RagdollPart {
    const char* name;
    int parent;      // joined to this part; -1 for the root
    int shape;       // 0 box (size), 1 sphere (radius in size.x), 2 capsule (radius, height, axis in size)
    Vec3 size;
    Vec3 position;   // standing pose, relative to the ragdoll's place
    float mass;
    bool hinge;      // else cone-twist
    Vec3 anchor;     // joint position, standing pose
    Vec3 axis;       // hinge axis, or the twist axis of a cone
    float limitA;    // cone: both swing spans; hinge: lower limit (degrees)
    float limitB;    // cone: twist span; hinge: upper limit
};

constexpr int RAGDOLL_PARTS = 11;

inline const std::array<RagdollPart, RAGDOLL_PARTS>& Ragdoll() {
    static const std::array<RagdollPart, RAGDOLL_PARTS> parts = {{
        {"pelvis", -1, 0, Vec3(0.32f, 0.2f, 0.2f), Vec3(0, 1.0f, 0), 11, false, Vec3(0), Vec3(0), 0, 0},
        {"chest", 0, 0, Vec3(0.36f, 0.4f, 0.2f), Vec3(0, 1.3f, 0), 22, false, Vec3(0, 1.1f, 0), Vec3(0, 1, 0), 25, 10},
        {"head", 1, 1, Vec3(0.11f, 0, 0), Vec3(0, 1.62f, 0), 5, false, Vec3(0, 1.5f, 0), Vec3(0, 1, 0), 40, 45},
        {"upperArmL", 1, 2, Vec3(0.05f, 0.3f, 0), Vec3(-0.33f, 1.45f, 0), 2.3f, false, Vec3(-0.18f, 1.45f, 0),
         Vec3(-1, 0, 0), 80, 50},
        {"lowerArmL", 3, 2, Vec3(0.045f, 0.3f, 0), Vec3(-0.63f, 1.45f, 0), 1.8f, true, Vec3(-0.48f, 1.45f, 0),
         Vec3(0, 1, 0), 0, 140},
        {"upperArmR", 1, 2, Vec3(0.05f, 0.3f, 0), Vec3(0.33f, 1.45f, 0), 2.3f, false, Vec3(0.18f, 1.45f, 0),
         Vec3(1, 0, 0), 80, 50},
        {"lowerArmR", 5, 2, Vec3(0.045f, 0.3f, 0), Vec3(0.63f, 1.45f, 0), 1.8f, true, Vec3(0.48f, 1.45f, 0),
         Vec3(0, -1, 0), 0, 140},
        {"thighL", 0, 2, Vec3(0.07f, 0.42f, 1), Vec3(-0.1f, 0.69f, 0), 7.5f, false, Vec3(-0.1f, 0.9f, 0),
         Vec3(0, -1, 0), 45, 20},
        {"shinL", 7, 2, Vec3(0.055f, 0.45f, 1), Vec3(-0.1f, 0.255f, 0), 3.5f, true, Vec3(-0.1f, 0.48f, 0),
         Vec3(1, 0, 0), 0, 130},
        {"thighR", 0, 2, Vec3(0.07f, 0.42f, 1), Vec3(0.1f, 0.69f, 0), 7.5f, false, Vec3(0.1f, 0.9f, 0),
         Vec3(0, -1, 0), 45, 20},
        {"shinR", 9, 2, Vec3(0.055f, 0.45f, 1), Vec3(0.1f, 0.255f, 0), 3.5f, true, Vec3(0.1f, 0.48f, 0),
         Vec3(1, 0, 0), 0, 130},
    }};
    return parts;
}

// Where ragdoll g of n stands: a grid 1.5 m apart.
inline Vec3 RagdollPlace(int g) { return Vec3(float(g % 6) * 1.5f - 3.75f, 0, float(g / 6) * 1.5f - 3); }

} // namespace lurch::bench
