#pragma once
// The player was killed: the ragdoll goes limp and stays down until a respawn.
#include "game/entities/systems/SystemTypes.h"

namespace lurch::game::entities::systems {

class KillPlayerPuppetSystem final : public engine::ecs::System<KillPlayerPuppetSystem> {
public:
    void Init(engine::ecs::World& world) override;
    void Run() override;

private:
    engine::ecs::World* _world = nullptr;
    Filter<Inc<PuppetComponent, KillEventComponent, PlayerTag>>* playerPuppetFilter = nullptr;
};

} // namespace lurch::game::entities::systems
