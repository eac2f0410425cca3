/*
 * Fills the entity's Swerve record field by field from scene values when the component wakes. The
 * walk and run halves are handled alike and do not affect each other.
 */
#include "game/entities/SwerveRegistrator.h"

#include "game/entities/Registration.h"
#include "game/entities/components/Swerve.h"

namespace lurch::game::entities {

using Lurchway::Components::Swerve;

void SwerveRegistrator::Describe(engine::core::TypeBuilder<SwerveRegistrator>& type) {
    // walkTime and runTime are left out here, as the component has no such fields for a scene to
    // set.
    type.Field("walkTimer", &SwerveRegistrator::walkTimer)
        .Field("walkTimeMin", &SwerveRegistrator::walkTimeMin)
        .Field("walkTimeMax", &SwerveRegistrator::walkTimeMax)
        .Field("walkDirection", &SwerveRegistrator::walkDirection)
        .Field("runTimer", &SwerveRegistrator::runTimer)
        .Field("runTimeMin", &SwerveRegistrator::runTimeMin)
        .Field("runTimeMax", &SwerveRegistrator::runTimeMax)
        .Field("runDirection", &SwerveRegistrator::runDirection);
}

void SwerveRegistrator::Awake() {
    Swerve* swerve = Registration::AddTo<Swerve>(*this);
    if (!swerve) return;
    swerve->walkTimer = walkTimer;
    // Written even though a new record is zero-filled: the entity may already have a Swerve
    // record, and its old stretch would otherwise stay beside the new range.
    swerve->walkTime = 0;
    swerve->walkTimeMin = walkTimeMin;
    swerve->walkTimeMax = walkTimeMax;
    swerve->walkDirection = walkDirection;
    swerve->runTimer = runTimer;
    swerve->runTime = 0;
    swerve->runTimeMin = runTimeMin;
    swerve->runTimeMax = runTimeMax;
    swerve->runDirection = runDirection;
}

} // namespace lurch::game::entities
