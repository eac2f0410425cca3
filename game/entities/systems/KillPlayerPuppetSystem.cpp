/*
 * Kills the puppet of each player entity that carries a kill event.
 */
#include "game/entities/systems/KillPlayerPuppetSystem.h"

#include "engine/puppet/Puppet.h"

namespace lurch::game::entities::systems {

void KillPlayerPuppetSystem::Init(engine::ecs::World& world) {
    _world = &world;
    playerPuppetFilter = &world.GetFilter<Inc<PuppetComponent, KillEventComponent, PlayerTag>>();
}

void KillPlayerPuppetSystem::Run() {
    // The PlayerTag in the filter keeps other characters' puppets out, and a null puppet is passed
    // over.
    for (std::size_t i : playerPuppetFilter->Walk())
        if (engine::puppet::Puppet* puppet = playerPuppetFilter->Get1(i).puppet.Get()) puppet->Kill();
}

} // namespace lurch::game::entities::systems
