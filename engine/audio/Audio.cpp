/*
 * Passes volume calls on to the mixer of the current runtime's audio system. Each call asks
 * System() again rather than keeping the pointer, so it follows whichever runtime is current and
 * must handle null.
 */
#include "engine/audio/Audio.h"

#include "engine/audio/AudioSystem.h"

namespace lurch::engine::audio {

AudioSystem* Audio::System() { return AudioSystem::ForCurrent(); }

void Audio::SetMasterVolume(float volume) {
    if (AudioSystem* s = System()) s->Mixer().SetMasterVolume(volume);
}

float Audio::MasterVolume() {
    AudioSystem* s = System();
    return s ? s->Mixer().MasterVolume() : 1.0f;
}

void Audio::SetGroupVolume(AudioGroup group, float volume) {
    if (AudioSystem* s = System()) s->Mixer().SetGroupVolume(group, volume);
}

float Audio::GroupVolume(AudioGroup group) {
    AudioSystem* s = System();
    return s ? s->Mixer().GroupVolume(group) : 1.0f;
}

} // namespace lurch::engine::audio
