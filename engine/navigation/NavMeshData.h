#pragma once
// A built mesh and its queries. Module-private: it includes Detour, so only this module's .cpp
// files include it, never a public header.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include "engine/core/Math.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshSettings.h"

namespace lurch::engine::navigation {

class NavMeshData {
public:
    using EdgeFn = std::function<void(const core::Vec3& from, const core::Vec3& to, bool boundary)>;

    // Takes ownership of `data` (from dtCreateNavMeshData) whatever happens.
    static std::unique_ptr<NavMeshData> Create(unsigned char* data, int size, const NavMeshSettings& settings,
                                               std::string& error);
    ~NavMeshData();
    NavMeshData(const NavMeshData&) = delete;
    NavMeshData& operator=(const NavMeshData&) = delete;

    int PolygonCount() const { return polygonCount; }
    bool Nearest(const core::Vec3& point, float maxDistance, NavMeshHit& hit) const;
    bool Path(const core::Vec3& start, const core::Vec3& end, std::vector<core::Vec3>& corners);
    // Every polygon edge once; `boundary` for edges with no polygon on the other side.
    void ForEachEdge(const EdgeFn& fn) const;

private:
    struct Candidate {
        dtPolyRef ref = 0;
        core::Vec3 point{0};
        float distanceSq = 0;
    };
    enum class Reach { Sphere, Column };

    NavMeshData(dtNavMesh* mesh, dtNavMeshQuery* query, const NavMeshSettings& settings, int polygonCount);
    // The polygon with the nearest point to `center`, among points inside the reach: a sphere of
    // `horizontal` radius, or a column of `horizontal` radius reaching `vertical` up and down.
    Candidate NearestPoly(const core::Vec3& center, float horizontal, float vertical, Reach reach) const;

    dtNavMesh* mesh;
    dtNavMeshQuery* query;
    dtQueryFilter filter; // all flags, all areas
    NavMeshSettings settings;
    int polygonCount;
    std::vector<dtPolyRef> polyPath;
    std::vector<float> straightPath;
};

} // namespace lurch::engine::navigation
