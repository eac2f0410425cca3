/*
 * Passes its own transform to the current race on Start, so the race must have woken before this
 * component starts.
 */
#include "game/character/PlayerLeftHandFinishPos.h"

#include "game/character/RaceContext.h"

namespace lurch::game::character {

void PlayerLeftHandFinishPos::Describe(engine::core::TypeBuilder<PlayerLeftHandFinishPos>&) {}

void PlayerLeftHandFinishPos::Start() {
    if (RaceContext* race = RaceContext::Instance()) race->SetPlayerLeftHandFinishPosition(&GetTransform());
}

} // namespace lurch::game::character
