/*
 * Puts a frame-rate record in its starting state on the object's entity when the component wakes.
 */
#include "game/entities/FPSCounterComponentRegistrator.h"

#include "game/entities/Registration.h"
#include "game/entities/components/HudRecords.h"

namespace lurch::game::entities {

using Lurchway::Components::FPSCounterComponent;

// Empty because the interval is a constant, which leaves a scene nothing to set.
void FPSCounterComponentRegistrator::Describe(engine::core::TypeBuilder<FPSCounterComponentRegistrator>&) {}

void FPSCounterComponentRegistrator::Awake() {
    FPSCounterComponent* counter = Registration::AddTo<FPSCounterComponent>(*this);
    if (!counter) return;
    counter->UpdateInterval = UPDATE_INTERVAL;
    // Cleared explicitly, since the entity may already have the record and Add then returns it
    // with its old values.
    counter->_framesAccumulated = 0;
    counter->_framesDrawnInTheInterval = 0;
    counter->_timeLeft = UPDATE_INTERVAL;
    counter->_currentFPS = 0;
}

} // namespace lurch::game::entities
