#pragma once
// Every drag step asks each player character to walk (deflection below RUN_THRESHOLD) or to
// run, whatever it does now: the swerve systems react to every request.
#include "game/entities/systems/RunThreshold.h"
#include "game/entities/systems/SystemTypes.h"

namespace lurch::game::entities::systems {

class PlayerUpdateStateOnJoystickDragSystem final
    : public engine::ecs::System<PlayerUpdateStateOnJoystickDragSystem> {
public:
    void Init(engine::ecs::World& world) override;
    void Run() override;

private:
    engine::ecs::World* _world = nullptr;
    Filter<Inc<CharacterComponent, PlayerTag>>* filter = nullptr;
    Filter<Inc<JoystickComponent, DragHandlerComponent>>* joysticks = nullptr;
};

} // namespace lurch::game::entities::systems
