#pragma once
// Marks its object as walkable static geometry for the navigation mesh. The shape is a box
// (`size` around `center`, in the object's local space) or, when `triangles` holds points, that
// triangle list instead: three local points per triangle, a floor facing up when wound like
// (0,0,0), (0,0,1), (1,0,0). Up-facing surfaces no steeper than the agent's slope are walkable;
// the rest (a box's sides) blocks. Read when the mesh is built, not while it is used.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Reflect.h"

namespace lurch::engine::navigation {

class NavMeshSource : public core::Component {
    LURCH_TYPE(NavMeshSource)
public:
    core::Vec3 size{1};
    core::Vec3 center{0};
    std::vector<core::Vec3> triangles;

    // Data only: it takes no part in the per-frame lists.
    bool IsBehaviour() const override { return false; }
    // Geometry that comes or goes puts the mesh out of date; the next query rebuilds it.
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace lurch::engine::navigation
