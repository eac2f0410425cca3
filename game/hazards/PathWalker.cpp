/*
 * Steers a walker over the navigation mesh: it plans a path, picks the corner to aim for and turns
 * the model that way, without moving it. SteerTowards runs the steps in order, and they pass the
 * result on through NextWaypointIndex. There a positive value is the corner aimed for, 0 means no
 * path was found, and -1 means the last corner has been reached.
 */
#include "game/hazards/PathWalker.h"

#include "engine/navigation/NavMeshDebug.h"
#include "engine/render/Renderer.h"
#include "game/hazards/LookRotation.h"

namespace lurch::game::hazards {

using engine::core::Vec3;
using engine::navigation::NavMesh;

namespace {
constexpr float NAV_MESH_REACH = 35; // how far off the mesh a walker may stray and be put back
} // namespace

void PathWalker::DrawDebugPath() {
    if (!drawDebugPath) return;
    if (engine::render::Renderer* renderer = engine::render::Renderer::Current())
        engine::navigation::NavMeshDebug::DrawPath(Waypoints, renderer->Lines());
}

// With no corner to aim for, or one right at the model, the old direction stays, so the walker
// keeps its heading.
void PathWalker::MoveController() {
    if (NextWaypointIndex <= 0 || !model) return;
    const Vec3 towards = Waypoints[size_t(NextWaypointIndex)] - model->Position();
    const float length = glm::length(towards);
    if (length > 1e-6f) _direction = towards / length;
}

void PathWalker::DeterminePath(const Vec3& startingPos, const Vec3& targetPos) {
    NextWaypointIndex = 0;
    NavMesh::CalculatePath(startingPos, targetPos, &AgentPath); // empty when there is no way
    Waypoints = AgentPath;
    // Corner 0 is where the walker stands.
    if (Waypoints.size() >= 2) NextWaypointIndex = 1;
}

// Advances by one corner at most per call. On a path of two corners, reaching corner 1 makes the
// index 2, which is past the end and becomes -1.
void PathWalker::DetermineNextWaypoint() {
    if (Waypoints.empty() || NextWaypointIndex < 0 || !model) return;
    if (glm::distance(model->Position(), Waypoints[size_t(NextWaypointIndex)]) > DistanceToWaypointThreshold) return;
    ++NextWaypointIndex;
    if (NextWaypointIndex >= int(Waypoints.size())) NextWaypointIndex = -1;
}

// A distance of 0 also stands for "no corner ahead", so it does not by itself mean arrival.
void PathWalker::DetermineDistanceToNextWaypoint() {
    DistanceToNextWaypoint =
        NextWaypointIndex <= 0 || !model ? 0 : glm::distance(model->Position(), Waypoints[size_t(NextWaypointIndex)]);
}

// The height is taken out of the direction so that the walker stays upright on slopes. If nothing
// flat remains, the rotation is left alone.
void PathWalker::ApplyFacing() {
    if (!model) return;
    const auto facing = LookRotation({_direction.x, 0, _direction.z});
    if (!facing) return;
    newRotation = *facing;
    model->SetRotation(newRotation);
}

// On success the point found is in navHit.
bool PathWalker::SampleNavMesh(const Vec3& point) { return NavMesh::SamplePosition(point, NAV_MESH_REACH, &navHit); }

// The model must be set, since its position is read here without a check. The path is planned anew
// each time, so the index from the last call does not carry over.
void PathWalker::SteerTowards(const Vec3& goal) {
    DeterminePath(model->Position(), goal);
    DetermineNextWaypoint();
    DetermineDistanceToNextWaypoint();
    MoveController();
    ApplyFacing();
}

} // namespace lurch::game::hazards
