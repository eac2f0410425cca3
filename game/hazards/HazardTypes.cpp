#include "game/hazards/HazardTypes.h"

#include "engine/core/Reflect.h"
#include "game/hazards/KnockbackCollider.h"

namespace lurch::game::hazards {

void RegisterHazardTypes() { engine::core::TypeRegistry::Global().Register<KnockbackCollider>(); }

} // namespace lurch::game::hazards
