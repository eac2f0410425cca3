#pragma once
// A request for Walk on a character that is not in it: it leaves Idle and Run and its
// animator's state bools say Walk. A request for the state it is in changes nothing here.
#include "game/entities/systems/SystemTypes.h"

namespace lurch::game::entities::systems {

class PlayerEnterToWalkStateSystem final : public engine::ecs::System<PlayerEnterToWalkStateSystem> {
public:
    void Init(engine::ecs::World& world) override;
    void Run() override;

private:
    engine::ecs::World* _world = nullptr;
    Filter<Inc<CharacterAnimatorComponent, EnterToWalkState>, Exc<WalkState>>* filter = nullptr;
};

} // namespace lurch::game::entities::systems
