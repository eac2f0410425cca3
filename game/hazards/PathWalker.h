#pragma once
// The little path-following core shared by the walkers that cross the street by themselves
// (the cyclist, the policeman). They use no steering agent: every frame they ask the
// navigation mesh for a fresh path from where `model` stands to their goal and turn `model`
// towards the first corner after its own position. How they move forward is theirs.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflect.h"
#include "engine/core/Transform.h"
#include "engine/navigation/NavMesh.h"

namespace lurch::game::hazards {

class PathWalker : public engine::core::Component {
public:
    // The moving object: turned here, moved by the walker.
    engine::core::Ref<engine::core::Transform> model;
    float DistanceToTargetThreshold = 1; // how near the goal (or the chased runner) counts as there
    float DistanceToWaypointThreshold = 0.1f; // a corner this near counts as reached
    std::vector<engine::core::Vec3> AgentPath; // what the last path query returned
    std::vector<engine::core::Vec3> Waypoints; // its corners, start first
    int NextWaypointIndex = 0;                 // 0: none yet; -1: past the last corner
    float DistanceToNextWaypoint = 0;
    engine::core::Vec3 _direction{0.0f}; // towards that corner; kept while there is none
    engine::navigation::NavMeshHit navHit;
    engine::core::Quat newRotation = engine::core::IdentityQuat();
    // A developer's view of the path as red lines; off in the game.
    bool drawDebugPath = false;

    virtual void DrawDebugPath();
    virtual void MoveController();
    virtual void DeterminePath(const engine::core::Vec3& startingPos, const engine::core::Vec3& targetPos);
    virtual void DetermineNextWaypoint();
    virtual void DetermineDistanceToNextWaypoint();

protected:
    // Turns `model` to look along the level part of `_direction`; a zero direction keeps the
    // facing it has.
    void ApplyFacing();
    // The nearest mesh point within 35 m into `navHit`; false when there is none.
    bool SampleNavMesh(const engine::core::Vec3& point);
    // One frame of steering towards `goal`: the path, its next corner, the facing.
    void SteerTowards(const engine::core::Vec3& goal);

    // The scene fields both walkers share, in the order they list them after their own.
    template <class T> static void DescribePathFields(engine::core::TypeBuilder<T>& t) {
        t.template Field<float>("DistanceToWaypointThreshold", &T::DistanceToWaypointThreshold)
            .template Field<bool>("drawDebugPath", &T::drawDebugPath);
    }
};

} // namespace lurch::game::hazards
