/*
 * Forwards static calls to the physics world of whichever runtime is current at that moment.
 * Nothing is cached here: each call looks the world up again, so switching runtimes redirects the
 * next call. Apart from World, the entry points go through WorldOrReport, and each one picks its
 * own harmless result for when no world is found.
 */
#include "engine/physics/Physics.h"

#include <memory>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/physics/PhysicsWorld.h"

namespace lurch::engine::physics {
namespace {

// Marks a runtime whose missing world was reported: once per runtime, so the log is not
// flooded every frame, and a later runtime at the same address is told again.
struct MissingWorldReported {};

// Returns null in two cases that differ in the log: a runtime without a world is reported once,
// while having no current runtime at all stays silent, since there are no services to hold the
// marker.
PhysicsWorld* WorldOrReport() {
    core::Runtime* runtime = core::Runtime::CurrentOrNull();
    PhysicsWorld* world = PhysicsWorld::Of(runtime);
    if (!world && runtime && !runtime->Services().Find<MissingWorldReported>()) {
        // The marker is owned by the runtime's services, so it goes away with that runtime; a
        // static flag here would silence later runtimes too.
        runtime->Services().GetOrAdd<MissingWorldReported>([] { return std::make_unique<MissingWorldReported>(); });
        core::Log::Error("Physics: the current runtime has no physics world; physics queries find nothing");
    }
    return world;
}

} // namespace

// Looks without reporting, so callers can test whether a world exists and leave no error in the
// log.
PhysicsWorld* Physics::World() { return PhysicsWorld::Of(core::Runtime::CurrentOrNull()); }

bool Physics::Raycast(const core::Vec3& origin, const core::Vec3& direction, RaycastHit& hit, float maxDistance,
                      uint32_t layerMask, QueryTriggerInteraction triggers) {
    PhysicsWorld* world = WorldOrReport();
    // Without a world the && stops early and `hit` keeps whatever the caller had in it, so read it
    // only after a true result.
    return world && world->Raycast(origin, direction, hit, maxDistance, layerMask, triggers);
}

bool Physics::SphereCast(const core::Vec3& origin, float radius, const core::Vec3& direction, RaycastHit& hit,
                         float maxDistance, uint32_t layerMask, QueryTriggerInteraction triggers) {
    PhysicsWorld* world = WorldOrReport();
    return world && world->SphereCast(origin, radius, direction, hit, maxDistance, layerMask, triggers);
}

std::vector<Collider*> Physics::OverlapSphere(const core::Vec3& center, float radius, uint32_t layerMask,
                                              QueryTriggerInteraction triggers) {
    PhysicsWorld* world = WorldOrReport();
    return world ? world->OverlapSphere(center, radius, layerMask, triggers) : std::vector<Collider*>{};
}

std::vector<Collider*> Physics::OverlapBox(const core::Vec3& center, const core::Vec3& halfExtents,
                                           const core::Quat& orientation, uint32_t layerMask,
                                           QueryTriggerInteraction triggers) {
    PhysicsWorld* world = WorldOrReport();
    return world ? world->OverlapBox(center, halfExtents, orientation, layerMask, triggers) : std::vector<Collider*>{};
}

void Physics::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    // The sense flips here: ignore = true is stored as collide = false.
    if (PhysicsWorld* world = WorldOrReport()) world->SetLayersCollide(layerA, layerB, !ignore);
}

bool Physics::GetIgnoreLayerCollision(int layerA, int layerB) {
    PhysicsWorld* world = WorldOrReport();
    // With no world the answer is false, meaning "not ignored", rather than the plain negation of
    // a failed lookup.
    return world && !world->LayersCollide(layerA, layerB);
}

void Physics::IgnoreCollision(Collider& a, Collider& b, bool ignore) {
    if (PhysicsWorld* world = WorldOrReport()) world->IgnoreCollision(a, b, ignore);
}

core::Vec3 Physics::Gravity() {
    PhysicsWorld* world = WorldOrReport();
    // The fallback is zero, not the default gravity of PhysicsSettings.
    return world ? world->Gravity() : core::Vec3(0);
}

void Physics::SetGravity(const core::Vec3& value) {
    if (PhysicsWorld* world = WorldOrReport()) world->SetGravity(value);
}

void Physics::SyncTransforms() {
    if (PhysicsWorld* world = WorldOrReport()) world->SyncTransforms();
}

} // namespace lurch::engine::physics
