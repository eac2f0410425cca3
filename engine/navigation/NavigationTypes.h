#pragma once
namespace lurch::engine::navigation {

// Makes NavMeshSource, NavMeshObstacle and PathFollower known to scene files by name.
void RegisterNavigationTypes();

} // namespace lurch::engine::navigation
