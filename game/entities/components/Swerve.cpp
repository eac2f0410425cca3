/*
 * Registers the swerve record for reflection, with the same five values once for walking and once
 * for running.
 */
#include "game/entities/components/Swerve.h"

#include "engine/core/Reflect.h"

namespace Lurchway::Components {

void Describe(lurch::engine::core::TypeBuilder<Swerve>& type) {
    // The strings are independent of the members, so a field added to Swerve stays out of the
    // description until it is listed here.
    type.Field("walkTimer", &Swerve::walkTimer)
        .Field("walkTime", &Swerve::walkTime)
        .Field("walkTimeMin", &Swerve::walkTimeMin)
        .Field("walkTimeMax", &Swerve::walkTimeMax)
        .Field("walkDirection", &Swerve::walkDirection)
        .Field("runTimer", &Swerve::runTimer)
        .Field("runTime", &Swerve::runTime)
        .Field("runTimeMin", &Swerve::runTimeMin)
        .Field("runTimeMax", &Swerve::runTimeMax)
        .Field("runDirection", &Swerve::runDirection);
}

} // namespace Lurchway::Components
