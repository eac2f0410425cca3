#include "engine/navigation/NavMeshData.h"

#include <algorithm>
#include <cmath>

namespace lurch::engine::navigation {
using core::Vec3;

namespace {

constexpr float MIDPOINT_COST_SCALE = 0.9f;

// Collects the best candidate as Detour hands over the polygons under the search box.
class NearestQuery final : public dtPolyQuery {
public:
    NearestQuery(const dtNavMeshQuery& q, const Vec3& c, float h, float v, bool column)
        : query(q), center(c), horizontalSq(h * h), vertical(v), isColumn(column) {}

    void process(const dtMeshTile* tile, dtPoly** polys, dtPolyRef* refs, int count) override {
        // A polygon's bounding box is a cheap lower bound on its distance: visit the batch
        // nearest box first and skip what cannot beat the best point so far.
        order.clear();
        for (int i = 0; i < count; ++i) order.push_back({BoxDistanceSq(*tile, *polys[i]), i});
        std::sort(order.begin(), order.end());
        for (const auto& [boxSq, i] : order) {
            if (bestRef && boxSq >= bestSq) break;
            Vec3 closest;
            bool over = false;
            if (dtStatusFailed(query.closestPointOnPoly(refs[i], &center.x, &closest.x, &over))) continue;
            const Vec3 d = closest - center;
            const float flatSq = d.x * d.x + d.z * d.z;
            const float distanceSq = flatSq + d.y * d.y;
            const bool inside = isColumn ? flatSq <= horizontalSq && std::abs(d.y) <= vertical : distanceSq <= horizontalSq;
            if (inside && (!bestRef || distanceSq < bestSq)) {
                bestRef = refs[i];
                bestPoint = closest;
                bestSq = distanceSq;
            }
        }
    }

    float BoxDistanceSq(const dtMeshTile& tile, const dtPoly& poly) const {
        Vec3 lo(INFINITY), hi(-INFINITY);
        const auto grow = [&](const float* v) {
            lo = glm::min(lo, Vec3(v[0], v[1], v[2]));
            hi = glm::max(hi, Vec3(v[0], v[1], v[2]));
        };
        for (int j = 0; j < poly.vertCount; ++j) grow(&tile.verts[poly.verts[j] * 3]);
        // The height detail may rise or sink between the corners.
        const dtPolyDetail& detail = tile.detailMeshes[&poly - tile.polys];
        for (int j = 0; j < detail.vertCount; ++j) grow(&tile.detailVerts[(detail.vertBase + j) * 3]);
        const Vec3 outside = glm::max(glm::max(lo - center, center - hi), Vec3(0));
        return glm::dot(outside, outside);
    }

    const dtNavMeshQuery& query;
    Vec3 center;
    float horizontalSq;
    float vertical;
    bool isColumn;
    dtPolyRef bestRef = 0;
    Vec3 bestPoint{0};
    float bestSq = 0;
    std::vector<std::pair<float, int>> order;
};

} // namespace

std::unique_ptr<NavMeshData> NavMeshData::Create(unsigned char* data, int size, const NavMeshSettings& settings,
                                                 std::string& error) {
    dtNavMesh* mesh = dtAllocNavMesh();
    if (!mesh) {
        dtFree(data);
        error = "out of memory for the navigation mesh";
        return nullptr;
    }
    if (dtStatusFailed(mesh->init(data, size, DT_TILE_FREE_DATA))) {
        dtFree(data); // a failed init leaves the data with the caller
        dtFreeNavMesh(mesh);
        error = "Detour refused the mesh data";
        return nullptr;
    }
    int polygons = 0;
    for (int i = 0; i < mesh->getMaxTiles(); ++i)
        if (const dtMeshTile* tile = static_cast<const dtNavMesh*>(mesh)->getTile(i); tile && tile->header)
            polygons += tile->header->polyCount;
    dtNavMeshQuery* query = dtAllocNavMeshQuery();
    // A node for every polygon: the search cannot run out and report an unfinished path.
    const int nodes = std::clamp(polygons + 1, 64, 65535);
    if (!query || dtStatusFailed(query->init(mesh, nodes))) {
        dtFreeNavMeshQuery(query);
        dtFreeNavMesh(mesh);
        error = "Detour could not set up path queries";
        return nullptr;
    }
    return std::unique_ptr<NavMeshData>(new NavMeshData(mesh, query, settings, polygons));
}

NavMeshData::NavMeshData(dtNavMesh* m, dtNavMeshQuery* q, const NavMeshSettings& s, int polygons)
    : mesh(m), query(q), settings(s), polygonCount(polygons) {
    filter.setIncludeFlags(0xffff);
    filter.setExcludeFlags(0);
    // Costs run between polygon edge midpoints, which zigzag about a tenth longer than the path
    // the corners make. Scaling them down lets the search trust its straight-line estimate: on
    // a long street it visits half the polygons, and the paths come out no longer.
    for (int area = 0; area < DT_MAX_AREAS; ++area) filter.setAreaCost(area, MIDPOINT_COST_SCALE);
    polyPath.resize(size_t(polygons) + 1);
    straightPath.resize((size_t(polygons) + 2) * 3);
}

NavMeshData::~NavMeshData() {
    dtFreeNavMeshQuery(query);
    dtFreeNavMesh(mesh);
}

NavMeshData::Candidate NavMeshData::NearestPoly(const Vec3& center, float horizontal, float vertical, Reach reach) const {
    const bool column = reach == Reach::Column;
    const float extents[3] = {horizontal, column ? vertical : horizontal, horizontal};
    NearestQuery nearest(*query, center, horizontal, vertical, column);
    query->queryPolygons(&center.x, extents, &filter, &nearest);
    return {nearest.bestRef, nearest.bestPoint, nearest.bestSq};
}

bool NavMeshData::Nearest(const Vec3& point, float maxDistance, NavMeshHit& hit) const {
    hit = {};
    if (!(maxDistance >= 0) || !std::isfinite(point.x) || !std::isfinite(point.y) || !std::isfinite(point.z)) return false;
    // Detour's boxes are float: a huge radius only has to cover the whole mesh.
    const Candidate best = NearestPoly(point, std::min(maxDistance, 1e7f), 0, Reach::Sphere);
    if (!best.ref) return false;
    hit.position = best.point;
    hit.distance = std::sqrt(best.distanceSq);
    hit.hit = true;
    return true;
}

bool NavMeshData::Path(const Vec3& start, const Vec3& end, std::vector<Vec3>& corners) {
    corners.clear();
    for (const Vec3& p : {start, end})
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) return false;
    const Candidate from = NearestPoly(start, settings.pathEndDistance, settings.agentHeight, Reach::Column);
    const Candidate to = NearestPoly(end, settings.pathEndDistance, settings.agentHeight, Reach::Column);
    if (!from.ref || !to.ref) return false;

    int polys = 0;
    dtStatus status = query->findPath(from.ref, to.ref, &from.point.x, &to.point.x, &filter, polyPath.data(), &polys,
                                      int(polyPath.size()));
    // Detour answers an unreachable end with the way to the nearest point it could reach.
    if (dtStatusFailed(status) || dtStatusDetail(status, DT_PARTIAL_RESULT) || polys == 0 || polyPath[size_t(polys - 1)] != to.ref)
        return false;
    int count = 0;
    status = query->findStraightPath(&from.point.x, &to.point.x, polyPath.data(), polys, straightPath.data(), nullptr,
                                     nullptr, &count, int(straightPath.size() / 3));
    if (dtStatusFailed(status) || dtStatusDetail(status, DT_BUFFER_TOO_SMALL) || count == 0) return false;
    corners.reserve(size_t(count));
    for (int i = 0; i < count; ++i)
        corners.emplace_back(straightPath[size_t(i) * 3], straightPath[size_t(i) * 3 + 1], straightPath[size_t(i) * 3 + 2]);
    return true;
}

void NavMeshData::ForEachEdge(const EdgeFn& fn) const {
    const dtNavMesh& m = *mesh;
    for (int t = 0; t < m.getMaxTiles(); ++t) {
        const dtMeshTile* tile = m.getTile(t);
        if (!tile || !tile->header) continue;
        for (int i = 0; i < tile->header->polyCount; ++i) {
            const dtPoly& poly = tile->polys[i];
            if (poly.getType() == DT_POLYTYPE_OFFMESH_CONNECTION) continue;
            for (int j = 0; j < poly.vertCount; ++j) {
                const unsigned short neighbour = poly.neis[j];
                // An inner edge is met from both of its polygons: keep it once.
                const bool inner = neighbour != 0;
                if (inner && !(neighbour & DT_EXT_LINK) && int(neighbour) - 1 < i) continue;
                const float* a = &tile->verts[poly.verts[j] * 3];
                const float* b = &tile->verts[poly.verts[(j + 1) % poly.vertCount] * 3];
                fn(Vec3(a[0], a[1], a[2]), Vec3(b[0], b[1], b[2]), !inner);
            }
        }
    }
}

} // namespace lurch::engine::navigation
