/*
 * Adds itself to the race controller's obstacle list on start, or does nothing when there is no
 * controller at that moment.
 */
#include "game/hazards/ObstacleObject.h"

#include "game/race/GameManager.h"

namespace lurch::game::hazards {

void ObstacleObject::Describe(engine::core::TypeBuilder<ObstacleObject>&) {}

void ObstacleObject::Start() {
    if (race::GameManager* race = race::GameManager::Instance()) race->obstacles.emplace_back(this);
}

} // namespace lurch::game::hazards
