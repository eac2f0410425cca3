#pragma once
// The one place where the game changes its time scale (the lethal hit's slow motion, the
// tutorials' pause, the player's pause). It lives in the persistent set, once per run.
//
// The player's pause wins over the others: while it holds, a scale set by game code is kept
// for the resume instead of starting the game again under the pause panel.
#include "engine/core/Component.h"
#include "engine/core/Reflect.h"

namespace lurch::game::race {

class TimeManager final : public engine::core::Component {
    LURCH_TYPE(TimeManager)
public:
    // The single instance, or null.
    static TimeManager* Instance();

    // 1 normal, 0 paused.
    static void SetTimeScale(float timeScale);
    static void RestoreTimeScale();

    // Freezes the game and remembers the scale it ran at; a second call changes nothing.
    static void Pause();
    // Back to the remembered scale (or the one game code set meanwhile).
    static void Resume();
    static bool IsPaused();

    void Awake() override;
    void OnDestroy() override;
};

} // namespace lurch::game::race
