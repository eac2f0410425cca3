#include "game/race/GameStartParameters.h"

namespace lurch::game::race {

void Describe(engine::core::TypeBuilder<GameStartParameters>& type) {
    type.Field("autoOpenLevelsMenu", &GameStartParameters::autoOpenLevelsMenu)
        .Field("restartLevel", &GameStartParameters::restartLevel)
        .Field("nextLevel", &GameStartParameters::nextLevel)
        .Field("levelToRestart", &GameStartParameters::levelToRestart)
        .Field("levelNext", &GameStartParameters::levelNext);
}

} // namespace lurch::game::race
