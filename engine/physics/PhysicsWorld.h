#pragma once
// The simulation of one Runtime. The runtime's owner creates it after the runtime and
// destroys it before (declare it after the runtime). It steps once per fixed step of the
// frame loop, by exactly Time's fixed step, then reports contacts to the components of both
// objects. Colliders, bodies and joints join the world of their runtime on their own.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsSettings.h"

namespace lurch::engine::core {
class Runtime;
}

namespace lurch::engine::physics {

namespace detail {
class WorldImpl;
}

class PhysicsWorld {
public:
    explicit PhysicsWorld(core::Runtime& runtime, PhysicsSettings settings = {});
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The world of that runtime, or null.
    static PhysicsWorld* Of(const core::Runtime* runtime);

    core::Runtime& GetRuntime() const;
    const PhysicsSettings& Settings() const;
    uint64_t StepCount() const;

    core::Vec3 Gravity() const;
    void SetGravity(const core::Vec3& value);
    void SetLayersCollide(int layerA, int layerB, bool collide);
    bool LayersCollide(int layerA, int layerB) const;
    void IgnoreCollision(Collider& a, Collider& b, bool ignore);
    void SyncTransforms();

    bool Raycast(const core::Vec3& origin, const core::Vec3& direction, RaycastHit& hit, float maxDistance,
                 uint32_t layerMask, QueryTriggerInteraction triggers);
    bool SphereCast(const core::Vec3& origin, float radius, const core::Vec3& direction, RaycastHit& hit,
                    float maxDistance, uint32_t layerMask, QueryTriggerInteraction triggers);
    std::vector<Collider*> OverlapSphere(const core::Vec3& center, float radius, uint32_t layerMask,
                                         QueryTriggerInteraction triggers);
    std::vector<Collider*> OverlapBox(const core::Vec3& center, const core::Vec3& halfExtents,
                                      const core::Quat& orientation, uint32_t layerMask,
                                      QueryTriggerInteraction triggers);

    detail::WorldImpl& Impl() const { return *impl; }

private:
    std::unique_ptr<detail::WorldImpl> impl;
    int hookId = 0;
};

} // namespace lurch::engine::physics
