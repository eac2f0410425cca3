/*
 * Registers the fields of the start choice for reflection and builds two ready-made choices, each
 * from a default object with one flag set, so the other flags stay false.
 */
#include "game/race/GameStartParameters.h"

namespace lurch::game::race {

void Describe(engine::core::TypeBuilder<GameStartParameters>& type) {
    type.Field("autoOpenLevelsMenu", &GameStartParameters::autoOpenLevelsMenu)
        .Field("restartLevel", &GameStartParameters::restartLevel)
        .Field("nextLevel", &GameStartParameters::nextLevel)
        .Field("levelToRestart", &GameStartParameters::levelToRestart)
        .Field("levelNext", &GameStartParameters::levelNext);
}

GameStartParameters GameStartParameters::ToLevelList() {
    GameStartParameters parameters;
    parameters.autoOpenLevelsMenu = true;
    return parameters;
}

GameStartParameters GameStartParameters::Restart(std::int32_t levelId) {
    GameStartParameters parameters;
    // The flag carries the request, since an id of 0 is also the default.
    parameters.restartLevel = true;
    parameters.levelToRestart = levelId;
    return parameters;
}

} // namespace lurch::game::race
