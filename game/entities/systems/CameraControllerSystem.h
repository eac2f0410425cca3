#pragma once
// Moves camera rigs after their targets each late frame: the rig's root eases towards the
// follow target's position (plus the offset) and its heading towards the rotation target's.
// The heading eases as a plain number, so a turn across north swings the long way round.
#include "game/entities/systems/SystemTypes.h"

namespace lurch::game::entities::systems {

class CameraControllerSystem final : public engine::ecs::System<CameraControllerSystem> {
public:
    void Init(engine::ecs::World& world) override;
    void Run() override;

private:
    Filter<Inc<CameraComponent, CameraControllerComponent>>* cameraFilter = nullptr;
};

} // namespace lurch::game::entities::systems
