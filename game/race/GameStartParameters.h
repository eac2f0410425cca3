#pragma once
// The choice made on the finish screen, carried across the reload of the root scene in
// GameManager::GameStartParameters: open the level list, restart a level or play the next one. The pause panel makes
// the first two choices too.
#include <cstdint>

#include "engine/core/Reflect.h"

namespace lurch::game::race {

struct GameStartParameters {
    bool autoOpenLevelsMenu = false;
    bool restartLevel = false;
    bool nextLevel = false;
    std::int32_t levelToRestart = 0; // a level id
    std::int32_t levelNext = 0;      // a level id

    // Back to the main menu with the level list open (the finish screen's home button).
    static GameStartParameters ToLevelList();
    // The same level again from its start.
    static GameStartParameters Restart(std::int32_t levelId);
};

void Describe(engine::core::TypeBuilder<GameStartParameters>& type);

} // namespace lurch::game::race
