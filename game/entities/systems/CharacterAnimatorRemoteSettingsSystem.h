#pragma once
// Every run, every drunk character's animator takes the walk and run speeds of the tuning
// values, so a change reaches them within a frame.
#include "game/entities/systems/SystemTypes.h"

namespace lurch::game::entities::systems {

class CharacterAnimatorRemoteSettingsSystem final
    : public engine::ecs::System<CharacterAnimatorRemoteSettingsSystem> {
public:
    void Init(engine::ecs::World& world) override;
    void Run() override;

private:
    engine::ecs::World* _world = nullptr;
    Filter<Inc<RemoteSettingsUpdated>>* _rs = nullptr; // held, not consulted
    Filter<Inc<CharacterAnimatorComponent, DrunkardTag>>* filter = nullptr;
};

} // namespace lurch::game::entities::systems
