/*
 * Answers a respawn event in two stages. The Idle request goes out first and needs only the
 * matching entity; the puppet, animator and label work follows once both references resolve. The
 * labels only get their flag cleared here, and WastedLabelSystem does the fading.
 */
#include "game/entities/systems/RespawnPlayerPuppetSystem.h"

#include "engine/animation/Animator.h"
#include "engine/core/Transform.h"
#include "engine/puppet/BehaviourPuppet.h"
#include "engine/puppet/Puppet.h"

namespace lurch::game::entities::systems {

void RespawnPlayerPuppetSystem::Init(engine::ecs::World& world) {
    _world = &world;
    playerPuppetFilter = &world.GetFilter<Inc<PuppetComponent, RespawnEventComponent, PlayerTag>>();
    wastedFilter = &world.GetFilter<Inc<WastedLabelComponent>>();
}

void RespawnPlayerPuppetSystem::Run() {
    using engine::puppet::BehaviourPuppet;
    for (std::size_t i : playerPuppetFilter->Walk()) {
        _world->Replace(playerPuppetFilter->GetEntity(i), EnterToIdleState{});
        const PuppetComponent& record = playerPuppetFilter->Get1(i);
        engine::puppet::Puppet* puppet = record.puppet.Get();
        engine::core::Transform* respawnPoint = record.respawnPoint.Get();
        // Skipping here also leaves the labels as they are, since they are hidden at the end of
        // this pass.
        if (!puppet || !respawnPoint) continue;

        puppet->SetState(engine::puppet::PuppetState::Alive);
        // The animator is looked up on the scene object of the puppet's target root, not through
        // the character's animator record.
        if (engine::core::Transform* character = puppet->targetRoot.Get())
            if (auto* animator = character->GetSceneObject().GetComponent<engine::animation::Animator>())
                animator->Play("Idle", 0, 0);
        if (BehaviourPuppet* balance = record.behaviourPuppet.Get()) balance->SetState(BehaviourPuppet::State::Puppet);
        puppet->Teleport(respawnPoint->Position(), respawnPoint->Rotation());
        for (std::size_t w : wastedFilter->Walk()) wastedFilter->Get1(w).show = false;
    }
}

} // namespace lurch::game::entities::systems
