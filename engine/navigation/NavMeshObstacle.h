#pragma once
// A box (`size` around `center`, in the object's local space) that the navigation mesh leaves
// out: walkable surface inside its footprint where a standing agent would overlap it is cut
// away, and the agent radius keeps the mesh clear of its sides. Read when the mesh is built.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Reflect.h"

namespace lurch::engine::navigation {

class NavMeshObstacle : public core::Component {
    LURCH_TYPE(NavMeshObstacle)
public:
    core::Vec3 size{1};
    core::Vec3 center{0};

    bool IsBehaviour() const override { return false; }
    // Geometry that comes or goes puts the mesh out of date; the next query rebuilds it.
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace lurch::engine::navigation
