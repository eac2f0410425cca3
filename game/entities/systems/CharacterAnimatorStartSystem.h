#pragma once
// When tuning values arrive in the run that registers a drunk character, its animator takes
// the walk and run speeds at once.
#include "game/entities/systems/SystemTypes.h"

namespace lurch::game::entities::systems {

class CharacterAnimatorStartSystem final : public engine::ecs::System<CharacterAnimatorStartSystem> {
public:
    void Init(engine::ecs::World& world) override;
    void Run() override;

private:
    engine::ecs::World* _world = nullptr;
    Filter<Inc<RemoteSettingsUpdated>>* _rs = nullptr;
    Filter<Inc<CharacterAnimatorComponent, Start, DrunkardTag>>* filter = nullptr;
};

} // namespace lurch::game::entities::systems
