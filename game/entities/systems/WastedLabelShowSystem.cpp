/*
 * Sets the show flag on the labels when a player puppet carries a kill event; WastedLabelSystem
 * reads the flag and moves the fade.
 */
#include "game/entities/systems/WastedLabelShowSystem.h"

namespace lurch::game::entities::systems {

void WastedLabelShowSystem::Init(engine::ecs::World& world) {
    playerPuppetFilter = &world.GetFilter<Inc<PuppetComponent, KillEventComponent, PlayerTag>>();
    wastedLabelFilter = &world.GetFilter<Inc<WastedLabelComponent>>();
}

void WastedLabelShowSystem::Run() {
    for ([[maybe_unused]] std::size_t p : playerPuppetFilter->Walk())
        for (std::size_t w : wastedLabelFilter->Walk()) wastedLabelFilter->Get1(w).show = true;
}

} // namespace lurch::game::entities::systems
