/*
 * Hands the HUD systems to SystemCatalog by type.
 */
#include "game/entities/systems/HudSystems.h"

#include "game/entities/SystemCatalog.h"
#include "game/entities/systems/FPSCounterOutputSystem.h"
#include "game/entities/systems/FPSCounterSystem.h"
#include "game/entities/systems/WastedLabelShowSystem.h"
#include "game/entities/systems/WastedLabelSystem.h"

namespace lurch::game::entities::systems {

void RegisterHudSystems() {
    // The counter produces the reading that the output system prints; they share it through
    // FPSCounterComponent, so neither holds a pointer to the other.
    SystemCatalog::Register<FPSCounterSystem>();
    SystemCatalog::Register<FPSCounterOutputSystem>();
    SystemCatalog::Register<WastedLabelShowSystem>();
    SystemCatalog::Register<WastedLabelSystem>();
}

} // namespace lurch::game::entities::systems
