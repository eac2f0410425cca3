#pragma once
// The player was knocked out this frame: every "wasted" label starts fading in, from wherever
// its fade stands. The respawn system fades them out again.
#include "game/entities/systems/SystemTypes.h"

namespace lurch::game::entities::systems {

class WastedLabelShowSystem final : public engine::ecs::System<WastedLabelShowSystem> {
public:
    void Init(engine::ecs::World& world) override;
    void Run() override;

private:
    Filter<Inc<PuppetComponent, KillEventComponent, PlayerTag>>* playerPuppetFilter = nullptr;
    Filter<Inc<WastedLabelComponent>>* wastedLabelFilter = nullptr;
};

} // namespace lurch::game::entities::systems
