#pragma once
// Line segments that show the mesh and paths, for the renderer's debug lines to draw.
#include <functional>
#include <vector>

#include "engine/core/Math.h"

namespace lurch::engine::navigation {

class NavMeshDebug {
public:
    using LineSink = std::function<void(const core::Vec3& from, const core::Vec3& to, const core::Color& color)>;

    static constexpr core::Color INNER_EDGE{0.0f, 0.75f, 1.0f, 0.5f};
    static constexpr core::Color BOUNDARY_EDGE{0.0f, 0.3f, 1.0f, 1.0f};
    static constexpr core::Color PATH{1.0f, 0.0f, 0.0f, 1.0f};

    // Every polygon edge of the current runtime's mesh once: its outline in BOUNDARY_EDGE,
    // edges between polygons in INNER_EDGE. Nothing without a mesh.
    static void DrawMesh(const LineSink& sink);
    // One segment per pair of consecutive corners.
    static void DrawPath(const std::vector<core::Vec3>& corners, const LineSink& sink, const core::Color& color = PATH);
};

} // namespace lurch::engine::navigation
