/*
 * Prepares the run swerve when a run request meets a character without RunState.
 */
#include "game/entities/systems/SwerveResetRunTimerSystem.h"

#include "engine/core/Random.h"
#include "game/tuning/RemoteSettingsValues.h"

namespace lurch::game::entities::systems {

void SwerveResetRunTimerSystem::Init(engine::ecs::World& world) {
    _world = &world;
    // This has to run before PlayerEnterToRunStateSystem adds RunState, or the entry no longer
    // matches and the old timer and run time stay.
    filter = &world.GetFilter<Inc<Swerve, EnterToRunState>, Exc<RunState>>();
}

void SwerveResetRunTimerSystem::Run() {
    using tuning::RemoteSettingsValues;
    for (std::size_t i : filter->Walk()) {
        Swerve& swerve = filter->Get1(i);
        swerve.runTimer = 0;
        swerve.runTime = engine::core::Random::Global().Range(RemoteSettingsValues::MAN_RUN_TURN_MIN,
                                                               RemoteSettingsValues::MAN_RUN_TURN_MAX);
    }
}

} // namespace lurch::game::entities::systems
