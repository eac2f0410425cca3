#pragma once
// The volumes of the current runtime's mix, for settings screens. With no runtime, setters do
// nothing and getters read full volume.
#include "engine/audio/AudioGroup.h"

namespace lurch::engine::audio {

class AudioSystem;

class Audio {
public:
    // Each in [0, 1]; values outside are clamped.
    static void SetMasterVolume(float volume);
    static float MasterVolume();
    static void SetGroupVolume(AudioGroup group, float volume);
    static float GroupVolume(AudioGroup group);

    // The current runtime's audio (made on first use); null with no runtime.
    static AudioSystem* System();
};

} // namespace lurch::engine::audio
