/*
 * Draws a new walkTime when a walk request meets a character without WalkState.
 */
#include "game/entities/systems/SwerveResetWalkTimeSystem.h"

#include "engine/core/Random.h"
#include "game/tuning/RemoteSettingsValues.h"

namespace lurch::game::entities::systems {

void SwerveResetWalkTimeSystem::Init(engine::ecs::World& world) {
    _world = &world;
    // Requests repeated during a walk keep the drawn time. The system must come before
    // PlayerEnterToWalkStateSystem, whose new tag would hide the entry.
    filter = &world.GetFilter<Inc<Swerve, EnterToWalkState>, Exc<WalkState>>();
}

void SwerveResetWalkTimeSystem::Run() {
    using tuning::RemoteSettingsValues;
    for (std::size_t i : filter->Walk())
        filter->Get1(i).walkTime = engine::core::Random::Global().Range(RemoteSettingsValues::MAN_WALK_TURN_MIN,
                                                                         RemoteSettingsValues::MAN_WALK_TURN_MAX);
}

} // namespace lurch::game::entities::systems
