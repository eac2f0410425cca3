/*
 * Adds the listener to its runtime's audio system when enabled; disabling removes it only if Find
 * still gives a system.
 */
#include "engine/audio/AudioListener.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Runtime.h"

namespace lurch::engine::audio {

void AudioListener::Describe(core::TypeBuilder<AudioListener>&) {}

void AudioListener::OnEnable() { AudioSystem::For(GetRuntime()).AddListener(*this); }

void AudioListener::OnDisable() {
    if (AudioSystem* system = AudioSystem::Find(GetRuntime())) system->RemoveListener(*this);
}

} // namespace lurch::engine::audio
