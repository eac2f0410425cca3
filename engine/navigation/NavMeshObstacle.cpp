/*
 * Flags the navigation mesh as out of date when an obstacle is enabled or disabled.
 */
#include "engine/navigation/NavMeshObstacle.h"

#include "engine/navigation/NavMeshWorld.h"

namespace lurch::engine::navigation {

void NavMeshObstacle::Describe(core::TypeBuilder<NavMeshObstacle>& type) {
    type.Field("size", &NavMeshObstacle::size).Field("center", &NavMeshObstacle::center);
}

void NavMeshObstacle::OnEnable() { NavMeshWorld::For(GetRuntime()).MarkOutOfDate(); }

void NavMeshObstacle::OnDisable() {
    // Find, not For: disabling creates no world, and one made later starts out of date anyway.
    if (NavMeshWorld* world = NavMeshWorld::Find(GetRuntime())) world->MarkOutOfDate();
}

} // namespace lurch::engine::navigation
