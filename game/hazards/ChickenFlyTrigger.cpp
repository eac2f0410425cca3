/*
 * Has no fields to describe, as ChickenCollider only asks whether the component is present.
 */
#include "game/hazards/ChickenFlyTrigger.h"

namespace lurch::game::hazards {

void ChickenFlyTrigger::Describe(engine::core::TypeBuilder<ChickenFlyTrigger>&) {}

} // namespace lurch::game::hazards
