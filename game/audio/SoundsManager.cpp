/*
 * Keeps one manager for the run and plays its click on request. Awake lets KeepSingle decide
 * between this object and the registered one, and registers this one only if it stays.
 */
#include "game/audio/SoundsManager.h"

#include "game/race/PersistentSingle.h"

namespace lurch::game::audio {

namespace {
engine::core::Ref<SoundsManager>& Current() {
    static engine::core::Ref<SoundsManager> current;
    return current;
}
} // namespace

void SoundsManager::Describe(engine::core::TypeBuilder<SoundsManager>& type) {
    type.Field("buttonSound", &SoundsManager::buttonSound).Method("PlayButtonSound", &SoundsManager::PlayButtonSound);
}

SoundsManager* SoundsManager::Instance() { return Current().Get(); }

void SoundsManager::Awake() {
    if (race::KeepSingle(*this, Current().Get())) Current().Reset(this);
}

void SoundsManager::OnDestroy() {
    // Only the registered manager clears the reference; a copy going away leaves it alone.
    if (Current().Get() == this) Current().Reset();
}

void SoundsManager::PlayButtonSound() {
    if (engine::audio::AudioSource* sound = buttonSound.Get()) sound->Play();
}

} // namespace lurch::game::audio
