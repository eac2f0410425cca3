#pragma once
// A request for Idle on a character that is not in it: it leaves Walk and Run and its
// animator's state bools say Idle. A request for the state it is in changes nothing here.
#include "game/entities/systems/SystemTypes.h"

namespace lurch::game::entities::systems {

class PlayerEnterToIdleStateSystem final : public engine::ecs::System<PlayerEnterToIdleStateSystem> {
public:
    void Init(engine::ecs::World& world) override;
    void Run() override;

private:
    engine::ecs::World* _world = nullptr;
    Filter<Inc<CharacterAnimatorComponent, EnterToIdleState>, Exc<IdleState>>* filter = nullptr;
};

} // namespace lurch::game::entities::systems
