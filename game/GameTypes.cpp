#include "game/GameTypes.h"

#include "game/entities/EntityTypes.h"
#include "game/tuning/TuningTypes.h"

namespace lurch::game {

void RegisterTypes() {
    entities::RegisterEntityTypes();
    tuning::RegisterTuningTypes();
}

} // namespace lurch::game
