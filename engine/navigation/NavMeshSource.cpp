/*
 * Flags the mesh as out of date when a source is enabled or disabled; changes made before the next
 * rebuild share it.
 */
#include "engine/navigation/NavMeshSource.h"

#include "engine/navigation/NavMeshWorld.h"

namespace lurch::engine::navigation {

void NavMeshSource::Describe(core::TypeBuilder<NavMeshSource>& type) {
    type.Field("size", &NavMeshSource::size).Field("center", &NavMeshSource::center).Field("triangles", &NavMeshSource::triangles);
}

void NavMeshSource::OnEnable() { NavMeshWorld::For(GetRuntime()).MarkOutOfDate(); }

void NavMeshSource::OnDisable() {
    // Disabling does not create navigation state for a runtime that has none.
    if (NavMeshWorld* world = NavMeshWorld::Find(GetRuntime())) world->MarkOutOfDate();
}

} // namespace lurch::engine::navigation
