#include "game/audio/SoundsManager.h"

#include "engine/core/Runtime.h"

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
    GetRuntime().MarkPersistent(GetSceneObject());
    Current().Reset(this);
}

void SoundsManager::PlayButtonSound() {
    if (engine::audio::AudioSource* sound = buttonSound.Get()) sound->Play();
}

} // namespace lurch::game::audio
