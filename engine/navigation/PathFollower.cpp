/*
 * Steers an object from corner to corner of a computed path. Update drives it: it recalculates
 * when the destination object changes or the interval runs out, lets AdvanceCorners skip reached
 * corners, then takes one step. nextCorner is either -1 or a valid index into corners, so code
 * that clears corners resets it too. A mesh rebuild alone does not refresh the corners.
 */
#include "engine/navigation/PathFollower.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/navigation/NavMeshData.h"
#include "engine/navigation/NavMeshWorld.h"

namespace lurch::engine::navigation {
using core::Vec3;

void PathFollower::Describe(core::TypeBuilder<PathFollower>& type) {
    type.Field("destination", &PathFollower::destination)
        .Field("speed", &PathFollower::speed)
        .Field("cornerThreshold", &PathFollower::cornerThreshold)
        .Field("repathInterval", &PathFollower::repathInterval)
        .ReadOnlyProperty("direction", [](const PathFollower& f) { return f.direction; })
        .ReadOnlyProperty("corners", [](const PathFollower& f) { return f.corners; })
        .ReadOnlyProperty("nextCornerIndex", [](const PathFollower& f) { return f.nextCorner; })
        .Method("RecalculatePath", &PathFollower::RecalculatePath)
        .Method("ClearDestination", &PathFollower::ClearDestination);
}

void PathFollower::SetDestination(core::SceneObject* target) {
    destination.Reset(target);
    RecalculatePath();
}

void PathFollower::RecalculatePath() {
    // Recorded before the early returns, so Update does not repeat a failed search every frame;
    // only the interval, a new destination or a caller starts another.
    pathedTo = destination;
    sinceRepath = 0;
    corners.clear();
    nextCorner = -1;
    core::SceneObject* target = destination.Get();
    if (!target) return;
    NavMeshData* mesh = NavMeshWorld::For(GetRuntime()).Mesh();
    if (!mesh || !mesh->Path(GetTransform().Position(), target->GetTransform().Position(), corners)) return;
    // Corner 0 is where the object stands.
    if (corners.size() >= 2) nextCorner = 1;
}

void PathFollower::AdvanceCorners(const Vec3& position) {
    // Several corners can pass in one call: with a threshold of 1, corners 0.5 and 0.9 away are
    // both skipped. After the last one the index becomes -1, which ends the loop before corners is
    // read.
    while (nextCorner >= 0 && glm::distance(position, corners[size_t(nextCorner)]) <= cornerThreshold)
        nextCorner = nextCorner + 1 < int(corners.size()) ? nextCorner + 1 : -1;
}

void PathFollower::Update() {
    if (!destination) { // never given, cleared, or destroyed: stand
        corners.clear();
        nextCorner = -1;
        return;
    }
    if (destination != pathedTo.Get())
        RecalculatePath();
    else if (repathInterval > 0 && (sinceRepath += core::Time::DeltaTime()) >= repathInterval)
        RecalculatePath();

    core::Transform& transform = GetTransform();
    const Vec3 position = transform.Position();
    AdvanceCorners(position);
    if (nextCorner < 0) return;
    const Vec3 toCorner = corners[size_t(nextCorner)] - position;
    const float distance = glm::length(toCorner);
    // A negative cornerThreshold can leave the object exactly on its corner, where the division
    // below would be by zero.
    if (distance <= 0) return;
    direction = toCorner / distance;
    if (speed <= 0) return;
    // Speed 3 over 0.1 seconds gives 0.3; with 0.2 left to the corner, the step is 0.2.
    const float step = std::min(speed * core::Time::DeltaTime(), distance);
    transform.Translate(direction * step, core::Space::Self);
}

} // namespace lurch::engine::navigation
