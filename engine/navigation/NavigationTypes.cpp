/*
 * Enters the three component types in the global type registry; this has to run before anything
 * looks them up there.
 */
#include "engine/navigation/NavigationTypes.h"

#include "engine/core/Reflect.h"
#include "engine/navigation/NavMeshObstacle.h"
#include "engine/navigation/NavMeshSource.h"
#include "engine/navigation/PathFollower.h"

namespace lurch::engine::navigation {

void RegisterNavigationTypes() {
    auto& registry = core::TypeRegistry::Global();
    registry.Register<NavMeshSource>();
    registry.Register<NavMeshObstacle>();
    registry.Register<PathFollower>();
}

} // namespace lurch::engine::navigation
