/*
 * Builds a navigation mesh from loose triangles and obstacle volumes. The triangles are voxelised
 * into a height field, which is compacted, cut by obstacles, shrunk by the agent radius, split
 * into regions and traced into polygons; Detour then packs these for queries. Each stage reads
 * what the one before it produced, so the order is fixed. Failures return early with a message,
 * while geometry that leaves nothing to walk on counts as success without a mesh.
 */
#include "engine/navigation/NavMeshBuilder.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include "engine/core/Format.h"
#include "engine/navigation/NavMeshData.h"

namespace lurch::engine::navigation {
using core::Format;
using core::Vec3;

namespace {

// Square metres: patches below this join a neighbour rather than stand alone.
constexpr float MERGE_REGION_AREA = 16;
constexpr float MAX_EDGE_LENGTH = 12;     // metres, so long street sides still get vertices
constexpr float MAX_SIMPLIFICATION = 1.3f; // cells a contour may stray from the voxel border
// Six is also Detour's limit per polygon; dtCreateNavMeshData refuses more.
constexpr int VERTS_PER_POLY = 6;

// Keeps Recast's first error for the build result.
class BuildContext final : public rcContext {
public:
    // Logging has to be enabled, or rcContext drops messages before they reach doLog.
    BuildContext() : rcContext(true) {}
    std::string firstError;

protected:
    void doLog(const rcLogCategory category, const char* msg, const int len) override {
        // A negative length would turn into a huge size_t, hence the clamp.
        if (category == RC_LOG_ERROR && firstError.empty()) firstError.assign(msg, size_t(std::max(len, 0)));
    }
};

// Owns the intermediate Recast objects, so each early return in Build releases whatever exists by
// then. The free functions accept null for stages not reached.
struct RecastParts {
    rcHeightfield* solid = nullptr;
    rcCompactHeightfield* compact = nullptr;
    rcContourSet* contours = nullptr;
    rcPolyMesh* polys = nullptr;
    rcPolyMeshDetail* detail = nullptr;
    ~RecastParts() {
        rcFreeHeightField(solid);
        rcFreeCompactHeightfield(compact);
        rcFreeContourSet(contours);
        rcFreePolyMesh(polys);
        rcFreePolyMeshDetail(detail);
    }
};

rcConfig MakeConfig(const NavMeshSettings& s, const Vec3& lo, const Vec3& hi) {
    rcConfig cfg{};
    cfg.cs = s.cellSize;
    cfg.ch = s.cellHeight;
    cfg.walkableSlopeAngle = s.agentMaxSlope;
    // Height and radius round up and climb rounds down, so the voxel agent is never smaller or
    // more able than the real one. With 0.25 m cells both ways, a height of 1.8 m becomes 8 cells,
    // a climb of 0.4 m becomes 1 and a radius of 0.6 m becomes 3. Recast needs at least 3 cells of
    // height.
    cfg.walkableHeight = std::max(3, int(std::ceil(s.agentHeight / s.cellHeight)));
    cfg.walkableClimb = int(std::floor(s.agentMaxClimb / s.cellHeight));
    cfg.walkableRadius = int(std::ceil(s.agentRadius / s.cellSize));
    cfg.maxEdgeLen = int(MAX_EDGE_LENGTH / s.cellSize);
    cfg.maxSimplificationError = MAX_SIMPLIFICATION;
    // Areas are counted in cells: at 0.25 m a cell covers 0.0625 square metres, so 2 square metres
    // become 32 cells.
    cfg.minRegionArea = int(s.minRegionArea / (s.cellSize * s.cellSize));
    cfg.mergeRegionArea = int(MERGE_REGION_AREA / (s.cellSize * s.cellSize));
    cfg.maxVertsPerPoly = VERTS_PER_POLY;
    // Six cells apart, but at least 0.9 m: 0.25 m cells give 1.5 m, and the floor takes over below
    // 0.15 m.
    cfg.detailSampleDist = std::max(0.9f, s.cellSize * 6);
    cfg.detailSampleMaxError = s.cellHeight;
    cfg.bmin[0] = lo.x;
    cfg.bmin[1] = lo.y;
    cfg.bmin[2] = lo.z;
    cfg.bmax[0] = hi.x;
    cfg.bmax[1] = hi.y;
    cfg.bmax[2] = hi.z;
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
    return cfg;
}

// Takes the result with the counts gathered so far, so a failed build still reports its sources
// and obstacles.
NavMeshBuildResult Fail(NavMeshBuildResult result, std::string error) {
    result.ok = false;
    result.error = std::move(error);
    return result;
}

} // namespace

NavMeshBuildResult NavMeshBuilder::Build(const NavMeshGeometry& geometry, const NavMeshSettings& settings,
                                         std::unique_ptr<NavMeshData>& out) {
    // Cleared first, so `out` is null on every early return below.
    out.reset();
    NavMeshBuildResult result;
    result.sourceCount = geometry.sourceCount;
    result.obstacleCount = int(geometry.obstacles.size());
    // Checked before the arithmetic below, which divides by the cell sizes.
    if (std::string problem = ValidateNavMeshSettings(settings); !problem.empty()) return Fail(result, problem);
    const int triangleCount = int(geometry.triangles.size() / 3);
    // Still ok, with no polygons. Past this point triangles[0] exists.
    if (triangleCount == 0) return result;

    Vec3 lo = geometry.triangles[0], hi = lo;
    for (const Vec3& p : geometry.triangles) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    hi.y += settings.agentHeight; // room above the highest floor
    rcConfig cfg = MakeConfig(settings, lo, hi);
    // Multiplied in 64 bits, since the product of two ints could overflow. The limit equals 4096 x
    // 4096 cells, a square of 1024 m at 0.25 m per cell.
    const long long cells = (long long)cfg.width * cfg.height;
    if (cells > MAX_GRID_CELLS)
        return Fail(result, Format("the walkable geometry spans {0} x {1} m, {2} x {3} cells of {4} m; more than {5} cells "
                                   "(raise NavMeshSettings.cellSize or split the geometry)",
                                   hi.x - lo.x, hi.z - lo.z, cfg.width, cfg.height, cfg.cs, MAX_GRID_CELLS));
    // Recast stores span heights in a few bits and clamps what exceeds them, which would flatten
    // the top of tall geometry.
    if ((hi.y - lo.y) / cfg.ch > float(RC_SPAN_MAX_HEIGHT))
        return Fail(result, Format("the walkable geometry spans {0} m in height, more than {1} cells of {2} m "
                                   "(raise NavMeshSettings.cellHeight)",
                                   hi.y - lo.y, RC_SPAN_MAX_HEIGHT, cfg.ch));

    BuildContext ctx;
    RecastParts rc;
    // Reads firstError when called, so the message carries Recast's own reason if one was logged.
    const auto recastFailed = [&](const char* step) {
        return Fail(result, Format("Recast failed to {0}{1}{2}", step, ctx.firstError.empty() ? "" : ": ", ctx.firstError));
    };

    // Recast gets the vertices as a flat float array, so Vec3 must stay three packed floats.
    // Triangles share no vertices; the indices simply count up.
    const float* verts = &geometry.triangles[0].x;
    const int vertCount = int(geometry.triangles.size());
    std::vector<int> indices(geometry.triangles.size());
    for (size_t i = 0; i < indices.size(); ++i) indices[i] = int(i);
    // All start unwalkable, and rcMarkWalkableTriangles raises those within the slope limit.
    // Steeper ones are still rasterised, so they act as solid obstruction.
    std::vector<unsigned char> areas(size_t(triangleCount), RC_NULL_AREA);

    rc.solid = rcAllocHeightfield();
    if (!rc.solid || !rcCreateHeightfield(&ctx, *rc.solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
        return recastFailed("make the height field");
    rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, verts, vertCount, indices.data(), triangleCount, areas.data());
    if (!rcRasterizeTriangles(&ctx, verts, vertCount, indices.data(), areas.data(), triangleCount, *rc.solid, cfg.walkableClimb))
        return recastFailed("rasterise the geometry");
    // No ledge filter: a drop beyond the climb is no connection, so the erosion below already
    // keeps the agent radius from it, and the filter would add a cell to that.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *rc.solid);
    // Runs after the low-hanging filter, which could otherwise make spans walkable again that were
    // rejected here for lack of headroom.
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *rc.solid);

    rc.compact = rcAllocCompactHeightfield();
    if (!rc.compact || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *rc.solid, *rc.compact))
        return recastFailed("compact the height field");
    rcFreeHeightField(rc.solid);
    // Freed early to lower peak memory; without the null the destructor would free it a second
    // time.
    rc.solid = nullptr;

    // Obstacles go before the erosion, so the agent radius keeps the mesh off their sides too.
    // A floor is blocked where an agent standing on it would reach into the box.
    for (const NavMeshVolume& volume : geometry.obstacles) {
        std::vector<float> footprint;
        for (const core::Vec2& p : volume.footprint) footprint.insert(footprint.end(), {p.x, 0.0f, p.y});
        // Recast reads only x and z of the footprint. For a box from 1 to 3 m and a 2 m agent,
        // floors between -1 and 3 m are blocked.
        rcMarkConvexPolyArea(&ctx, footprint.data(), int(volume.footprint.size()), volume.minY - settings.agentHeight,
                             volume.maxY, RC_NULL_AREA, *rc.compact);
    }
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *rc.compact)) return recastFailed("keep the agent radius");
    // rcBuildRegions grows its regions from this distance field, so it has to exist first.
    if (!rcBuildDistanceField(&ctx, *rc.compact)) return recastFailed("build the distance field");
    // The border is 0 because the whole mesh is a single tile with no neighbours to overlap.
    if (!rcBuildRegions(&ctx, *rc.compact, 0, cfg.minRegionArea, cfg.mergeRegionArea)) return recastFailed("build regions");

    rc.contours = rcAllocContourSet();
    if (!rc.contours || !rcBuildContours(&ctx, *rc.compact, cfg.maxSimplificationError, cfg.maxEdgeLen, *rc.contours))
        return recastFailed("trace the contours");
    rc.polys = rcAllocPolyMesh();
    if (!rc.polys || !rcBuildPolyMesh(&ctx, *rc.contours, cfg.maxVertsPerPoly, *rc.polys))
        return recastFailed("build polygons");
    if (rc.polys->npolys == 0) return result; // walkable triangles, but no room for the agent anywhere
    rc.detail = rcAllocPolyMeshDetail();
    if (!rc.detail ||
        !rcBuildPolyMeshDetail(&ctx, *rc.polys, *rc.compact, cfg.detailSampleDist, cfg.detailSampleMaxError, *rc.detail))
        return recastFailed("build the height detail");

    // Detour skips polygons whose flags the filter does not include; zero would hide them all.
    std::vector<unsigned short> flags(size_t(rc.polys->npolys), 1);
    // These pointers borrow from `rc` and `flags`. dtCreateNavMeshData copies everything into one
    // block, so they need to live only until it returns.
    dtNavMeshCreateParams params{};
    params.verts = rc.polys->verts;
    params.vertCount = rc.polys->nverts;
    params.polys = rc.polys->polys;
    params.polyAreas = rc.polys->areas;
    params.polyFlags = flags.data();
    params.polyCount = rc.polys->npolys;
    params.nvp = rc.polys->nvp;
    params.detailMeshes = rc.detail->meshes;
    params.detailVerts = rc.detail->verts;
    params.detailVertsCount = rc.detail->nverts;
    params.detailTris = rc.detail->tris;
    params.detailTriCount = rc.detail->ntris;
    // Detour takes the agent's size in metres, unlike the cell counts in `cfg`.
    params.walkableHeight = settings.agentHeight;
    params.walkableRadius = settings.agentRadius;
    params.walkableClimb = settings.agentMaxClimb;
    rcVcopy(params.bmin, rc.polys->bmin);
    rcVcopy(params.bmax, rc.polys->bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;
    unsigned char* data = nullptr;
    int dataSize = 0;
    if (!dtCreateNavMeshData(&params, &data, &dataSize))
        return Fail(result, Format("Detour could not pack {0} polygons ({1} vertices)", rc.polys->npolys, rc.polys->nverts));
    std::string error;
    // Create takes over `data` and frees it on failure too, so it must not be freed here.
    out = NavMeshData::Create(data, dataSize, settings, error);
    if (!out) return Fail(result, error);
    result.polygonCount = out->PolygonCount();
    return result;
}

} // namespace lurch::engine::navigation
