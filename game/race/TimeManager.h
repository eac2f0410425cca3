#pragma once
// The one place where the game changes its time scale (the lethal hit's slow motion, the
// tutorials' pause). It lives in the persistent set, once per run.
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

    void Awake() override;
    void OnDestroy() override;
};

} // namespace lurch::game::race
