#pragma once
// The world-space input of a build, gathered from the NavMeshSource and NavMeshObstacle
// components of a runtime's loaded scenes (active objects, enabled components).
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace lurch::engine::core {
class Runtime;
}

namespace lurch::engine::navigation {

// What an obstacle blocks: a convex footprint on the ground plane (x, z) between two heights.
struct NavMeshVolume {
    std::vector<core::Vec2> footprint;
    float minY = 0;
    float maxY = 0;
};

class NavMeshGeometry {
public:
    // Three points per triangle, wound so that (0,0,0), (0,0,1), (1,0,0) faces up.
    std::vector<core::Vec3> triangles;
    std::vector<NavMeshVolume> obstacles;
    int sourceCount = 0;

    static NavMeshGeometry Collect(core::Runtime& runtime);

    void AddBox(const core::Mat4& toWorld, const core::Vec3& center, const core::Vec3& size);
    // `where` names the component in error messages.
    void AddTriangles(const core::Mat4& toWorld, const std::vector<core::Vec3>& points, const std::string& where);
    void AddObstacle(const core::Mat4& toWorld, const core::Vec3& center, const core::Vec3& size);
};

} // namespace lurch::engine::navigation
