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
namespace {

std::vector<std::pair<const core::Runtime*, PhysicsWorld*>>& Registry() {
    static std::vector<std::pair<const core::Runtime*, PhysicsWorld*>> worlds;
    return worlds;
}

} // namespace

PhysicsWorld::PhysicsWorld(core::Runtime& runtime, PhysicsSettings settings)
    : impl(std::make_unique<detail::WorldImpl>(runtime, settings)) {
    if (Of(&runtime)) {
        assert(!"a runtime has one physics world");
        core::Log::Error("Physics: this runtime has a physics world already; the second one stays idle");
        return;
    }
    Registry().emplace_back(&runtime, this);
    hookId = runtime.AddStageHook(core::FrameStage::PhysicsStep, [this] {
        impl->Step(float(impl->GetRuntime().GetTime().fixedDeltaTime));
    });
    impl->AdoptExisting();
}

PhysicsWorld::~PhysicsWorld() {
    auto& worlds = Registry();
    auto mine = std::find_if(worlds.begin(), worlds.end(), [&](const auto& w) { return w.second == this; });
    if (mine == worlds.end()) return;
    impl->GetRuntime().RemoveStageHook(hookId);
    worlds.erase(mine);
    impl.reset();
}

PhysicsWorld* PhysicsWorld::Of(const core::Runtime* runtime) {
    if (!runtime) return nullptr;
    for (auto& [r, w] : Registry())
        if (r == runtime) return w;
    return nullptr;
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
bool HitTriggers(const PhysicsSettings& settings, QueryTriggerInteraction triggers) {
    return triggers == QueryTriggerInteraction::UseGlobal ? settings.queriesHitTriggers
                                                          : triggers == QueryTriggerInteraction::Collide;
}
} // namespace

bool PhysicsWorld::Raycast(const core::Vec3& origin, const core::Vec3& direction, RaycastHit& hit, float maxDistance,
                           uint32_t layerMask, QueryTriggerInteraction triggers) {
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
