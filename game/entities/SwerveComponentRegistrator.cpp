/*
 * Replaces the entity's Swerve record with the scene's in one assignment.
 */
#include "game/entities/SwerveComponentRegistrator.h"

#include "game/entities/Registration.h"

namespace lurch::game::entities {

using Lurchway::Components::Swerve;

void SwerveComponentRegistrator::Describe(engine::core::TypeBuilder<SwerveComponentRegistrator>& type) {
    type.Field("component", &SwerveComponentRegistrator::component);
}

void SwerveComponentRegistrator::Awake() {
    // This includes walkTime and runTime, so a scene can start a character partway through a
    // stretch.
    if (Swerve* swerve = Registration::AddTo<Swerve>(*this)) *swerve = component;
}

} // namespace lurch::game::entities
