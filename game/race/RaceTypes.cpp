/*
 * Enters the race types in the global type registry, one call per type. A new type needs its own
 * call here, made before a scene that names it is read.
 */
#include "game/race/RaceTypes.h"

#include "engine/core/Reflect.h"
#include "game/race/GameManager.h"
#include "game/race/Levels.h"
#include "game/race/LoadingScreen.h"
#include "game/race/LocationLoaded.h"
#include "game/race/LocationManager.h"
#include "game/race/TimeManager.h"

namespace lurch::game::race {

void RegisterRaceTypes() {
    auto& registry = engine::core::TypeRegistry::Global();
    registry.Register<GameManager>();
    registry.Register<LocationManager>();
    registry.Register<LoadingScreen>();
    registry.Register<TimeManager>();
    registry.Register<LocationLoaded>();
    registry.Register<Levels>();
}

} // namespace lurch::game::race
