/*
 * Forwards static calls to the current runtime's NavMeshWorld, which supplies the settings and the
 * mesh. The world is looked up afresh on each call, so no pointer here can outlive its runtime.
 * Without a world, or without a mesh where one is needed, callers get a failure, zero or default
 * settings rather than a crash.
 */
#include "engine/navigation/NavMesh.h"

#include "engine/navigation/NavMeshData.h"
#include "engine/navigation/NavMeshWorld.h"

namespace lurch::engine::navigation {

NavMeshBuildResult NavMesh::Build() {
    NavMeshWorld* world = NavMeshWorld::ForCurrent();
    if (!world) return {false, "no runtime exists", 0, 0, 0, 0};
    return world->Build();
}

bool NavMesh::HasMesh() {
    NavMeshWorld* world = NavMeshWorld::ForCurrent();
    return world && world->Mesh();
}

int NavMesh::PolygonCount() {
    NavMeshWorld* world = NavMeshWorld::ForCurrent();
    NavMeshData* mesh = world ? world->Mesh() : nullptr;
    return mesh ? mesh->PolygonCount() : 0;
}

NavMeshSettings NavMesh::Settings() {
    NavMeshWorld* world = NavMeshWorld::ForCurrent();
    return world ? world->Settings() : NavMeshSettings{};
}

bool NavMesh::SetSettings(const NavMeshSettings& settings) {
    NavMeshWorld* world = NavMeshWorld::ForCurrent();
    return world && world->SetSettings(settings);
}

bool NavMesh::SamplePosition(const core::Vec3& point, float maxDistance, NavMeshHit* hit) {
    NavMeshHit found;
    NavMeshWorld* world = NavMeshWorld::ForCurrent();
    NavMeshData* mesh = world ? world->Mesh() : nullptr;
    const bool ok = mesh && mesh->Nearest(point, maxDistance, found);
    // Written on a miss too, so the caller's struct never keeps an earlier result.
    if (hit) *hit = found;
    return ok;
}

bool NavMesh::CalculatePath(const core::Vec3& start, const core::Vec3& end, std::vector<core::Vec3>* corners) {
    // Stands in for a null `corners`, so the path query has somewhere to write.
    static std::vector<core::Vec3> unused; // main thread only
    std::vector<core::Vec3>& out = corners ? *corners : unused;
    out.clear();
    NavMeshWorld* world = NavMeshWorld::ForCurrent();
    NavMeshData* mesh = world ? world->Mesh() : nullptr;
    return mesh && mesh->Path(start, end, out);
}

} // namespace lurch::engine::navigation
