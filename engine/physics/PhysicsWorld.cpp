/*
 * Ties one simulation to one runtime and passes the public calls on to the implementation object.
 * The constructor attaches the world to the runtime's services, where Of finds it, and hooks it
 * into the fixed-step stage; the destructor undoes this. Queries first apply pending transform
 * changes, then run on a QueryEngine built for that single call.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cassert>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/physics/detail/Convert.h"
#include "engine/physics/detail/QueryEngine.h"
#include "engine/physics/detail/WorldImpl.h"

namespace lurch::engine::physics {

PhysicsWorld::PhysicsWorld(core::Runtime& runtime, PhysicsSettings settings)
    : impl(std::make_unique<detail::WorldImpl>(runtime, settings)) {
    // The implementation already exists here even for a rejected second world. Such a world gets
    // no stage hook and adopts nothing, but its forwarding methods still have an object to call.
    if (!runtime.Services().Attach<PhysicsWorld>(*this)) {
        assert(!"a runtime has one physics world");
        core::Log::Error("Physics: this runtime has a physics world already; the second one stays idle");
        return;
    }
    hookId = runtime.AddStageHook(core::FrameStage::PhysicsStep, [this] {
        // The step length is read at every call, so a changed fixedDeltaTime counts from the next
        // step on.
        impl->Step(float(impl->GetRuntime().GetTime().fixedDeltaTime));
    });
    // Comes last, once the world is attached and can be found through Of.
    impl->AdoptExisting();
}

PhysicsWorld::~PhysicsWorld() {
    // Detaching comes first, so Of no longer finds this world while it is being torn down.
    if (!impl->GetRuntime().Services().Detach<PhysicsWorld>(*this)) return; // the idle second one
    // The hook captures `this` and uses impl, so it must be gone before impl is reset.
    impl->GetRuntime().RemoveStageHook(hookId);
    impl.reset();
}

PhysicsWorld* PhysicsWorld::Of(const core::Runtime* runtime) {
    // Accepts null so that callers can pass the result of CurrentOrNull straight in.
    return runtime ? runtime->Services().Find<PhysicsWorld>() : nullptr;
}

core::Runtime& PhysicsWorld::GetRuntime() const { return impl->GetRuntime(); }
const PhysicsSettings& PhysicsWorld::Settings() const { return impl->Settings(); }
uint64_t PhysicsWorld::StepCount() const { return impl->StepCount(); }
core::Vec3 PhysicsWorld::Gravity() const { return impl->Settings().gravity; }
void PhysicsWorld::SetGravity(const core::Vec3& value) { impl->SetGravity(detail::ToBt(value)); }
void PhysicsWorld::SetLayersCollide(int a, int b, bool collide) { impl->SetLayersCollide(a, b, collide); }
bool PhysicsWorld::LayersCollide(int a, int b) const { return impl->LayersCollide(a, b); }
void PhysicsWorld::IgnoreCollision(Collider& a, Collider& b, bool ignore) { impl->IgnoreCollision(a, b, ignore); }
void PhysicsWorld::SyncTransforms() { impl->SyncTransforms(); }

namespace {
// Settles the three-way choice to a bool: UseGlobal follows queriesHitTriggers (true by default),
// while Ignore gives false and Collide gives true whatever that setting says.
bool HitTriggers(const PhysicsSettings& settings, QueryTriggerInteraction triggers) {
    return triggers == QueryTriggerInteraction::UseGlobal ? settings.queriesHitTriggers
                                                          : triggers == QueryTriggerInteraction::Collide;
}
} // namespace

bool PhysicsWorld::Raycast(const core::Vec3& origin, const core::Vec3& direction, RaycastHit& hit, float maxDistance,
                           uint32_t layerMask, QueryTriggerInteraction triggers) {
    // Without this, a ray cast right after a script moved an object would still test its old pose.
    impl->SyncTransforms();
    return detail::QueryEngine(*impl, layerMask, HitTriggers(Settings(), triggers)).Raycast(origin, direction, maxDistance, hit);
}

bool PhysicsWorld::SphereCast(const core::Vec3& origin, float radius, const core::Vec3& direction, RaycastHit& hit,
                              float maxDistance, uint32_t layerMask, QueryTriggerInteraction triggers) {
    impl->SyncTransforms();
    return detail::QueryEngine(*impl, layerMask, HitTriggers(Settings(), triggers))
        .SphereCast(origin, radius, direction, maxDistance, hit);
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(const core::Vec3& center, float radius, uint32_t layerMask,
                                                   QueryTriggerInteraction triggers) {
    impl->SyncTransforms();
    return detail::QueryEngine(*impl, layerMask, HitTriggers(Settings(), triggers)).OverlapSphere(center, radius);
}

std::vector<Collider*> PhysicsWorld::OverlapBox(const core::Vec3& center, const core::Vec3& halfExtents,
                                                const core::Quat& orientation, uint32_t layerMask,
                                                QueryTriggerInteraction triggers) {
    impl->SyncTransforms();
    return detail::QueryEngine(*impl, layerMask, HitTriggers(Settings(), triggers))
        .OverlapBox(center, halfExtents, orientation);
}

} // namespace lurch::engine::physics
