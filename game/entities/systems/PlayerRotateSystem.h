#pragma once
// Turns the player's character by the stick's sideways deflection: MAN_ROTATION degrees a
// second at full deflection, only while the ragdoll is balanced and no stand-up plays.
#include "engine/core/Math.h"
#include "game/entities/systems/SystemTypes.h"

namespace lurch::game::entities::systems {

class PlayerRotateSystem final : public engine::ecs::System<PlayerRotateSystem> {
public:
    void Init(engine::ecs::World& world) override;
    void Run() override;

private:
    engine::ecs::World* _world = nullptr;
    Filter<Inc<CharacterComponent, PuppetComponent, PlayerTag>>* characterModelFilter = nullptr;
    Filter<Inc<JoystickComponent>>* joystickFilter = nullptr;
    engine::core::Vec3 rotateEulers{0.0f};
    float stand_up_process = 0; // the animator's float of that name: non-zero while a stand-up plays
};

} // namespace lurch::game::entities::systems
