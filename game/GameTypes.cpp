#include "game/GameTypes.h"

#include "game/entities/EntityTypes.h"

namespace lurch::game {

void RegisterTypes() { entities::RegisterEntityTypes(); }

} // namespace lurch::game
