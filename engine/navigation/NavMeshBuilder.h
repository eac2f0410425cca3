#pragma once
// Turns gathered geometry into a mesh (Recast, then Detour's data). Module-private.
#include <memory>

#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshGeometry.h"
#include "engine/navigation/NavMeshSettings.h"

namespace lurch::engine::navigation {

class NavMeshData;

class NavMeshBuilder {
public:
    // `out` receives the mesh, or null when nothing is walkable or the build failed.
    static NavMeshBuildResult Build(const NavMeshGeometry& geometry, const NavMeshSettings& settings,
                                    std::unique_ptr<NavMeshData>& out);

    // Grids beyond this many cells are refused rather than allocated (about 30 bytes a cell).
    static constexpr long long MAX_GRID_CELLS = 16LL * 1024 * 1024;
};

} // namespace lurch::engine::navigation
