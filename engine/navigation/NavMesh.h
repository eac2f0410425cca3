#pragma once
// The navigation mesh of the current runtime: built from the NavMeshSource and NavMeshObstacle
// components of the loaded scenes, rebuilt by itself after every scene load or unload (or the
// first time it is asked for anything), queried from anywhere. Every query is over all areas.
// Main thread only.
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/navigation/NavMeshSettings.h"

namespace lurch::engine::navigation {

struct NavMeshHit {
    core::Vec3 position{0}; // the nearest point on the mesh
    float distance = 0;     // from the queried point to `position`
    bool hit = false;
};

struct [[nodiscard]] NavMeshBuildResult {
    bool ok = true;
    std::string error; // the first problem, already logged
    int polygonCount = 0; // 0 with ok: nothing walkable, so no mesh
    int sourceCount = 0;
    int obstacleCount = 0;
    double seconds = 0;
    explicit operator bool() const { return ok; }
};

class NavMesh {
public:
    // Rebuilds now from what the loaded scenes hold, dropping the old mesh even when this fails.
    static NavMeshBuildResult Build();
    static bool HasMesh();
    static int PolygonCount();

    static NavMeshSettings Settings();
    // Takes effect at the next build, which the next query runs. Values that cannot be built
    // with are refused with a logged error naming the field; the old settings stay.
    static bool SetSettings(const NavMeshSettings& settings);

    // The nearest point of the mesh within `maxDistance` (a sphere) of `point`. False, and
    // `hit->hit` false, when there is none. `hit` may be null.
    static bool SamplePosition(const core::Vec3& point, float maxDistance, NavMeshHit* hit);

    // Corners of the shortest path found from `start` to `end`, start first and end last, both
    // taken onto the mesh. False with no corners when either end is off the mesh (see
    // NavMeshSettings::pathEndDistance) or the end cannot be reached. `corners` may be null.
    static bool CalculatePath(const core::Vec3& start, const core::Vec3& end, std::vector<core::Vec3>* corners);
};

} // namespace lurch::engine::navigation
