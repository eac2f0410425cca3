#pragma once
// A request for Run on a character that is not in it: it leaves Idle and Walk and its
// animator's state bools say Run. A request for the state it is in changes nothing here.
#include "game/entities/systems/SystemTypes.h"

namespace lurch::game::entities::systems {

class PlayerEnterToRunStateSystem final : public engine::ecs::System<PlayerEnterToRunStateSystem> {
public:
    void Init(engine::ecs::World& world) override;
    void Run() override;

private:
    engine::ecs::World* _world = nullptr;
    Filter<Inc<CharacterAnimatorComponent, EnterToRunState>, Exc<RunState>>* filter = nullptr;
};

} // namespace lurch::game::entities::systems
