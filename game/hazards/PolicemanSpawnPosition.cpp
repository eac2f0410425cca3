/*
 * Writes its transform into the race controller at Start, where the policeman's position and
 * rotation are later read; does nothing without a controller.
 */
#include "game/hazards/PolicemanSpawnPosition.h"

#include "game/race/GameManager.h"

namespace lurch::game::hazards {

void PolicemanSpawnPosition::Describe(engine::core::TypeBuilder<PolicemanSpawnPosition>&) {}

void PolicemanSpawnPosition::Start() {
    if (race::GameManager* race = race::GameManager::Instance()) race->policemanSpawnPosition = &GetTransform();
}

} // namespace lurch::game::hazards
