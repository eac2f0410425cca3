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
} // namespace

void TimeManager::Describe(engine::core::TypeBuilder<TimeManager>&) {}

TimeManager* TimeManager::Instance() { return Current().Get(); }

void TimeManager::SetTimeScale(float timeScale) { engine::core::Time::SetTimeScale(timeScale); }

void TimeManager::RestoreTimeScale() { engine::core::Time::SetTimeScale(1); }

void TimeManager::Awake() {
    if (KeepSingle(*this, Current().Get())) Current().Reset(this);
}

void TimeManager::OnDestroy() {
    if (Current().Get() == this) Current().Reset();
}

} // namespace lurch::game::race
