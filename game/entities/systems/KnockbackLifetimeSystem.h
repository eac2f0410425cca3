#pragma once
// Ages every running knock-back by the frame's (scaled) time.
#include "game/entities/systems/SystemTypes.h"

namespace lurch::game::entities::systems {

class KnockbackLifetimeSystem final : public engine::ecs::System<KnockbackLifetimeSystem> {
public:
    void Init(engine::ecs::World& world) override;
    void Run() override;

private:
    engine::ecs::World* _world = nullptr;
    Filter<Inc<KnockbackState>>* filter = nullptr;
};

} // namespace lurch::game::entities::systems
