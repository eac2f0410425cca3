#pragma once
// The choice made on the finish screen, carried across the reload of the root scene in
// GameManager::GameStartParameters: open the level list, restart a level or play the next one.
#include <cstdint>

#include "engine/core/Reflect.h"

namespace lurch::game::race {

struct GameStartParameters {
    bool autoOpenLevelsMenu = false;
    bool restartLevel = false;
    bool nextLevel = false;
    std::int32_t levelToRestart = 0; // a level id
    std::int32_t levelNext = 0;      // a level id
};

void Describe(engine::core::TypeBuilder<GameStartParameters>& type);

} // namespace lurch::game::race
