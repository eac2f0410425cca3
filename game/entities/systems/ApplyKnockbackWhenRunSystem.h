#pragma once
// A knock-back object touched a running character that can be knocked back and is not already:
// it staggers for KNOCKBACK_LIFETIME seconds, to a side drawn at random.
#include "game/entities/systems/KnockbackLifetime.h"
#include "game/entities/systems/SystemTypes.h"

namespace lurch::game::entities::systems {

class ApplyKnockbackWhenRunSystem final : public engine::ecs::System<ApplyKnockbackWhenRunSystem> {
public:
    void Init(engine::ecs::World& world) override;
    void Run() override;

private:
    engine::ecs::World* _world = nullptr;
    Filter<Inc<CollidingWithKnockbackObject, RunState, CanKnockback>, Exc<KnockbackState>>* filter = nullptr;
};

} // namespace lurch::game::entities::systems
