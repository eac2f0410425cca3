#pragma once
// Ends a knock-back once its timer has passed its lifetime.
#include "game/entities/systems/SystemTypes.h"

namespace lurch::game::entities::systems {

class KnockbackDestroySystem final : public engine::ecs::System<KnockbackDestroySystem> {
public:
    void Init(engine::ecs::World& world) override;
    void Run() override;

private:
    engine::ecs::World* _world = nullptr;
    Filter<Inc<KnockbackState>>* filter = nullptr;
};

} // namespace lurch::game::entities::systems
