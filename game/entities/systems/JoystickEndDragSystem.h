#pragma once
// The drag ended: the stick is centred and hidden. The event itself is not looked at.
#include "game/entities/systems/SystemTypes.h"

namespace lurch::game::entities::systems {

class JoystickEndDragSystem final : public engine::ecs::System<JoystickEndDragSystem> {
public:
    void Init(engine::ecs::World& world) override;
    void Run() override;

private:
    engine::ecs::World* _world = nullptr;
    Filter<Inc<JoystickComponent, EndDragHandlerComponent>>* _filter = nullptr;
};

} // namespace lurch::game::entities::systems
