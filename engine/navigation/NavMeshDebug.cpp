/*
 * Turns mesh edges and path corners into coloured line segments handed to a caller's sink, and
 * keeps no state of its own.
 */
#include "engine/navigation/NavMeshDebug.h"

#include "engine/navigation/NavMeshData.h"
#include "engine/navigation/NavMeshWorld.h"

namespace lurch::engine::navigation {

void NavMeshDebug::DrawMesh(const LineSink& sink) {
    NavMeshWorld* world = NavMeshWorld::ForCurrent();
    // Mesh() runs a due rebuild first, so drawing can itself cause a build.
    NavMeshData* mesh = world ? world->Mesh() : nullptr;
    if (!mesh || !sink) return;
    mesh->ForEachEdge([&](const core::Vec3& a, const core::Vec3& b, bool boundary) {
        sink(a, b, boundary ? BOUNDARY_EDGE : INNER_EDGE);
    });
}

void NavMeshDebug::DrawPath(const std::vector<core::Vec3>& corners, const LineSink& sink, const core::Color& color) {
    if (!sink) return;
    // Starting at 1 means an empty or one-corner path draws nothing.
    for (size_t i = 1; i < corners.size(); ++i) sink(corners[i - 1], corners[i], color);
}

} // namespace lurch::engine::navigation
