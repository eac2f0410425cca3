#pragma once
// How the navigation mesh is built: the walking agent's size and reach, and the voxel grid the
// walkable surface is sampled on. Defaults suit a street of people and bikes.
#include <string>

#include "engine/core/Reflect.h"

namespace lurch::engine::navigation {

struct NavMeshSettings {
    float agentRadius = 0.4f;   // the mesh keeps this far from walls and obstacles, metres
    float agentHeight = 1.8f;   // free height above a floor needed to stand on it
    float agentMaxClimb = 0.4f; // steps up to this height are walked over
    float agentMaxSlope = 45;   // degrees; steeper ground is not walkable
    float cellSize = 0.2f;      // horizontal grid size; corners land within about one cell
    float cellHeight = 0.1f;    // vertical grid size; the mesh floats up to this above the floor
    float minRegionArea = 1;    // square metres; smaller separate patches are dropped
    // How far (horizontally; vertically up to agentHeight) the ends of a path may lie from the
    // mesh and still be taken onto it. Farther counts as off the mesh.
    float pathEndDistance = 1;

    bool operator==(const NavMeshSettings&) const = default;
};

void Describe(core::TypeBuilder<NavMeshSettings>& type);

// Empty when every value can be built with; otherwise the first problem, naming the field.
std::string ValidateNavMeshSettings(const NavMeshSettings& settings);

} // namespace lurch::engine::navigation
