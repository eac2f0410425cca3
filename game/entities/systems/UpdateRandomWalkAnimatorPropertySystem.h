#pragma once
// Picks the walk animation variant: a new value every interval, never the last one twice, in
// the animator's int "random_walk".
#include "game/entities/systems/SystemTypes.h"

namespace lurch::game::entities::systems {

class UpdateRandomWalkAnimatorPropertySystem final
    : public engine::ecs::System<UpdateRandomWalkAnimatorPropertySystem> {
public:
    void Init(engine::ecs::World& world) override;
    void Run() override;

private:
    static constexpr const char* AnimatorProperty = "random_walk";
    engine::ecs::World* _world = nullptr;
    Filter<Inc<CharacterAnimatorComponent, UpdateRandomWalkAnimatorProperty>>* filter = nullptr;
};

} // namespace lurch::game::entities::systems
