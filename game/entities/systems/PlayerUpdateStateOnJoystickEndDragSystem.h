#pragma once
// Letting go of the stick makes every player character walk: nothing on the stick makes it
// stand.
#include "game/entities/systems/SystemTypes.h"

namespace lurch::game::entities::systems {

class PlayerUpdateStateOnJoystickEndDragSystem final
    : public engine::ecs::System<PlayerUpdateStateOnJoystickEndDragSystem> {
public:
    void Init(engine::ecs::World& world) override;
    void Run() override;

private:
    engine::ecs::World* _world = nullptr;
    Filter<Inc<CharacterComponent, PlayerTag>>* filter = nullptr;
    Filter<Inc<JoystickComponent, EndDragHandlerComponent>>* joysticks = nullptr;
};

} // namespace lurch::game::entities::systems
