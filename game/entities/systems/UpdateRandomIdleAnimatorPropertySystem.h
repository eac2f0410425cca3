#pragma once
// Picks the idle animation variant: a new value every interval, never the last one twice, in
// the animator's int "random_idle".
#include "game/entities/systems/SystemTypes.h"

namespace lurch::game::entities::systems {

class UpdateRandomIdleAnimatorPropertySystem final
    : public engine::ecs::System<UpdateRandomIdleAnimatorPropertySystem> {
public:
    void Init(engine::ecs::World& world) override;
    void Run() override;

private:
    static constexpr const char* AnimatorProperty = "random_idle";
    engine::ecs::World* _world = nullptr;
    Filter<Inc<CharacterAnimatorComponent, UpdateRandomIdleAnimatorProperty>>* filter = nullptr;
};

} // namespace lurch::game::entities::systems
