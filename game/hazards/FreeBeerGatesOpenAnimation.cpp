/*
 * Passes a clip player reference to the race's game manager at Start, and does nothing when no
 * manager exists.
 */
#include "game/hazards/FreeBeerGatesOpenAnimation.h"

#include "game/race/GameManager.h"

namespace lurch::game::hazards {

void FreeBeerGatesOpenAnimation::Describe(engine::core::TypeBuilder<FreeBeerGatesOpenAnimation>& type) {
    type.Field("animation", &FreeBeerGatesOpenAnimation::animation);
}

void FreeBeerGatesOpenAnimation::Start() {
    // The variable may share its name with the namespace because lookup before :: ignores
    // variables.
    if (race::GameManager* race = race::GameManager::Instance()) race->freeBeerGatesOpenAnimation = animation;
}

} // namespace lurch::game::hazards
