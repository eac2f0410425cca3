#pragma once
// Ray, sphere-sweep and overlap queries against a world, filtered per collider by layer mask
// and trigger option. Private to the module.
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/RaycastHit.h"

namespace lurch::engine::physics::detail {

class WorldImpl;

class QueryEngine {
public:
    QueryEngine(WorldImpl& world, uint32_t layerMask, bool hitTriggers)
        : world(world), mask(layerMask), triggers(hitTriggers) {}

    bool Raycast(const core::Vec3& origin, const core::Vec3& direction, float maxDistance, RaycastHit& hit);
    bool SphereCast(const core::Vec3& origin, float radius, const core::Vec3& direction, float maxDistance,
                    RaycastHit& hit);
    std::vector<Collider*> OverlapSphere(const core::Vec3& center, float radius);
    std::vector<Collider*> OverlapBox(const core::Vec3& center, const core::Vec3& halfExtents,
                                      const core::Quat& orientation);

private:
    float Reach(float maxDistance) const;
    WorldImpl& world;
    uint32_t mask;
    bool triggers;
};

} // namespace lurch::engine::physics::detail
