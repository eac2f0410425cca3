#pragma once
// The player asked to respawn: the character is asked back into Idle and, when it has a puppet
// and a respawn point, the ragdoll comes alive and balanced at that point with its animator in
// "Idle", and every "wasted" label hides.
#include "game/entities/systems/SystemTypes.h"

namespace lurch::game::entities::systems {

class RespawnPlayerPuppetSystem final : public engine::ecs::System<RespawnPlayerPuppetSystem> {
public:
    void Init(engine::ecs::World& world) override;
    void Run() override;

private:
    engine::ecs::World* _world = nullptr;
    Filter<Inc<PuppetComponent, RespawnEventComponent, PlayerTag>>* playerPuppetFilter = nullptr;
    Filter<Inc<WastedLabelComponent>>* wastedFilter = nullptr;
};

} // namespace lurch::game::entities::systems
