/*
 * Stands between game code and the engine's time scale. The pause state is static, so scaling and
 * pausing work without looking at the registered instance. While paused, new scales go into
 * resumeScale and the engine's scale is left alone until Resume applies them.
 */
#include "game/race/TimeManager.h"

#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "game/race/PersistentSingle.h"

namespace lurch::game::race {

namespace {
engine::core::Ref<TimeManager>& Current() {
    static engine::core::Ref<TimeManager> current;
    return current;
}

struct PauseState {
    bool paused = false;
    float resumeScale = 1;
};

PauseState& Paused() {
    static PauseState state;
    return state;
}
} // namespace

void TimeManager::Describe(engine::core::TypeBuilder<TimeManager>&) {}

TimeManager* TimeManager::Instance() { return Current().Get(); }

void TimeManager::SetTimeScale(float timeScale) {
    if (Paused().paused) {
        // Paused during slow motion at 0.3, a RestoreTimeScale call stores 1 here, and Resume then
        // continues at 1.
        Paused().resumeScale = timeScale;
        return;
    }
    engine::core::Time::SetTimeScale(timeScale);
}

void TimeManager::RestoreTimeScale() { SetTimeScale(1); }

void TimeManager::Pause() {
    PauseState& state = Paused();
    // Without this return a second Pause would remember the scale 0, and Resume would leave the
    // game frozen.
    if (state.paused) return;
    state.resumeScale = engine::core::Time::TimeScale();
    state.paused = true;
    engine::core::Time::SetTimeScale(0);
}

void TimeManager::Resume() {
    PauseState& state = Paused();
    if (!state.paused) return;
    state.paused = false;
    engine::core::Time::SetTimeScale(state.resumeScale);
}

bool TimeManager::IsPaused() { return Paused().paused; }

void TimeManager::Awake() {
    if (KeepSingle(*this, Current().Get())) Current().Reset(this);
}

void TimeManager::OnDestroy() {
    if (Current().Get() == this) Current().Reset();
}

} // namespace lurch::game::race
