#pragma once
// The game's entry to the physics of the current runtime: queries and layer rules. Each call
// goes to the PhysicsWorld of Runtime::Current(); without one it logs and finds nothing.
// Layer masks have bit n set for SceneObject layer n.
#include <cstdint>
#include <limits>
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/RaycastHit.h"

namespace lurch::engine::physics {

class Collider;
class PhysicsWorld;

enum class QueryTriggerInteraction {
    UseGlobal, // PhysicsSettings::queriesHitTriggers
    Ignore,
    Collide,
};

class Physics {
public:
    static constexpr uint32_t ALL_LAYERS = 0xFFFFFFFFu;
    static constexpr float INFINITE_DISTANCE = std::numeric_limits<float>::infinity();

    // The current runtime's world, or null.
    static PhysicsWorld* World();

    // The nearest hit along the ray within maxDistance. `direction` need not be unit length.
    static bool Raycast(const core::Vec3& origin, const core::Vec3& direction, RaycastHit& hit,
                        float maxDistance = INFINITE_DISTANCE, uint32_t layerMask = ALL_LAYERS,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // Sweeps a sphere; colliders it already overlaps at the origin are not reported.
    static bool SphereCast(const core::Vec3& origin, float radius, const core::Vec3& direction, RaycastHit& hit,
                           float maxDistance = INFINITE_DISTANCE, uint32_t layerMask = ALL_LAYERS,
                           QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // Colliders touching or inside the shape, each once, in the order they were enabled.
    static std::vector<Collider*> OverlapSphere(const core::Vec3& center, float radius, uint32_t layerMask = ALL_LAYERS,
                                                QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static std::vector<Collider*> OverlapBox(const core::Vec3& center, const core::Vec3& halfExtents,
                                             const core::Quat& orientation = core::IdentityQuat(),
                                             uint32_t layerMask = ALL_LAYERS,
                                             QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    // Layers 0..31. Ignored pairs neither collide nor report, from the next step on.
    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layerA, int layerB);
    // Two colliders (their whole bodies, for parts of compounds) stop colliding with each other.
    static void IgnoreCollision(Collider& a, Collider& b, bool ignore = true);

    static core::Vec3 Gravity();
    static void SetGravity(const core::Vec3& value);
    // Applies transform changes made by scripts now instead of at the next step (queries do
    // this themselves).
    static void SyncTransforms();
};

} // namespace lurch::engine::physics
