#pragma once
// Walks its object along a navigation-mesh path to a destination object. The path is computed
// when a destination is given (SetDestination, or a new object in `destination`) and, if
// `repathInterval` is above 0, again every that many seconds while it has one. Each frame it
// moves on past the corners within `cornerThreshold`, then heads for the current corner at
// `speed`, moving its object in its own local axes: keep that object unrotated and turn a child
// model instead. It never steps past the corner it heads for.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflect.h"

namespace lurch::engine::navigation {

class PathFollower : public core::Component {
    LURCH_TYPE(PathFollower)
public:
    core::Ref<core::SceneObject> destination;
    float speed = 1;           // units per second; 0 or less turns towards the path but stays
    float cornerThreshold = 1; // a corner this near counts as reached
    float repathInterval = 0;  // seconds; 0 computes only when a destination is given

    // Always computes a new path, also for the destination it already has: giving it the same
    // marker after moving the marker is a new destination. Null stops it.
    void SetDestination(core::SceneObject* target);
    void ClearDestination() { SetDestination(nullptr); }
    // Computes the path to the current destination from where the object is now.
    void RecalculatePath();

    // Unit vector towards the current corner; kept as it was while there is none.
    const core::Vec3& Direction() const { return direction; }
    // The last path's corners, start first; empty when it found none.
    const std::vector<core::Vec3>& Corners() const { return corners; }
    // Index into Corners() of the corner headed for, -1 when none (arrived, or no path).
    int NextCornerIndex() const { return nextCorner; }
    bool HasCorner() const { return nextCorner >= 0; }

    void Update() override;

private:
    void AdvanceCorners(const core::Vec3& position);

    core::Ref<core::SceneObject> pathedTo; // the destination `corners` lead to
    std::vector<core::Vec3> corners;
    core::Vec3 direction{0};
    int nextCorner = -1;
    float sinceRepath = 0;
};

} // namespace lurch::engine::navigation
