/*
 * Puts the street hazard components into the global type registry, one call for all of them, so
 * that scene data can name them. It keeps no state of its own, and the registry it fills is shared
 * by the whole program.
 */
#include "game/hazards/HazardTypes.h"

#include "engine/core/Reflect.h"
#include "game/hazards/BumbScript.h"
#include "game/hazards/FreeBeerGatesOpenAnimation.h"
#include "game/hazards/FreeBeerGatesOpenTrigger.h"
#include "game/hazards/KillPlayerCollider.h"
#include "game/hazards/KnockbackCollider.h"
#include "game/hazards/Cyclist.h"
#include "game/hazards/Policeman.h"
#include "game/hazards/PolicemanSpawnPosition.h"
#include "game/hazards/Transport.h"
#include "game/hazards/TransportManager.h"
#include "game/hazards/ObstacleObject.h"
#include "game/hazards/ObstaclesSpawner.h"
#include "game/hazards/Chicken.h"
#include "game/hazards/ChickenCollider.h"
#include "game/hazards/ChickenFlyTrigger.h"
#include "game/hazards/DynamicObstacle.h"
#include "game/hazards/ApproachCue.h"
#include "game/hazards/CueIcons.h"
#include "game/hazards/HazardCueIcon.h"

namespace lurch::game::hazards {

// Nothing here finds types by itself: a new hazard component needs its include above and a line of
// its own in this list. It has to run before a scene that uses these types is loaded.
void RegisterHazardTypes() {
    auto& registry = engine::core::TypeRegistry::Global();
    registry.Register<KnockbackCollider>();
    registry.Register<KillPlayerCollider>();
    registry.Register<FreeBeerGatesOpenTrigger>();
    registry.Register<FreeBeerGatesOpenAnimation>();
    registry.Register<BumbScript>();
    registry.Register<TransportManager>();
    registry.Register<Transport>();
    registry.Register<Cyclist>();
    registry.Register<Policeman>();
    registry.Register<PolicemanSpawnPosition>();
    registry.Register<ObstacleObject>();
    registry.Register<ObstaclesSpawner>();
    registry.Register<Chicken>();
    registry.Register<ChickenCollider>();
    registry.Register<ChickenFlyTrigger>();
    registry.Register<DynamicObstacle>();
    registry.Register<HazardCueIcon>();
    registry.Register<ApproachCue>();
    // The sign icons go through their own static function, so what gets registered for them is
    // decided there.
    CueIcons::Register();
}

} // namespace lurch::game::hazards
