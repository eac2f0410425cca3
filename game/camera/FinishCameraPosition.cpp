/*
 * On start, hands the race context a pointer to its own transform; without a context it does
 * nothing.
 */
#include "game/camera/FinishCameraPosition.h"

#include "game/character/RaceContext.h"

namespace lurch::game::camera {

void FinishCameraPosition::Describe(engine::core::TypeBuilder<FinishCameraPosition>&) {}

void FinishCameraPosition::Start() {
    if (character::RaceContext* race = character::RaceContext::Instance()) race->SetFinishCameraPosition(&GetTransform());
}

} // namespace lurch::game::camera
