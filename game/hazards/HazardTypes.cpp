#include "game/hazards/HazardTypes.h"

#include "engine/core/Reflect.h"
#include "game/hazards/BumbScript.h"
#include "game/hazards/FreeBeerGatesOpenAnimation.h"
#include "game/hazards/FreeBeerGatesOpenTrigger.h"
#include "game/hazards/KillPlayerCollider.h"
#include "game/hazards/KnockbackCollider.h"

namespace lurch::game::hazards {

void RegisterHazardTypes() {
    auto& registry = engine::core::TypeRegistry::Global();
    registry.Register<KnockbackCollider>();
    registry.Register<KillPlayerCollider>();
    registry.Register<FreeBeerGatesOpenTrigger>();
    registry.Register<FreeBeerGatesOpenAnimation>();
    registry.Register<BumbScript>();
}

} // namespace lurch::game::hazards
