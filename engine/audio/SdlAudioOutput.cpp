/*
 * Opens an SDL audio device whose callback pulls sound from the mixer. The object owns both the
 * device and one hold on SDL's audio subsystem, and its destructor gives them back in reverse
 * order. The mixer is only borrowed and must outlive it.
 */
#include "engine/audio/SdlAudioOutput.h"

#include <SDL.h>

#include "engine/audio/AudioMixer.h"

namespace lurch::engine::audio {

namespace {
void Callback(void* user, Uint8* stream, int bytes) {
    // SDL counts bytes, the mixer frames: 8192 bytes of stereo float are 1024 frames.
    static_cast<AudioMixer*>(user)->Render(reinterpret_cast<float*>(stream), bytes / int(sizeof(float) * AudioMixer::CHANNELS));
}
} // namespace

std::unique_ptr<SdlAudioOutput> SdlAudioOutput::Open(AudioMixer& mixer, std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    SDL_AudioSpec want{};
    want.freq = AudioMixer::SAMPLE_RATE;
    want.format = AUDIO_F32SYS;
    want.channels = AudioMixer::CHANNELS;
    want.samples = 1024; // about 21 ms
    want.callback = Callback;
    want.userdata = &mixer;
    SDL_AudioSpec have{};
    const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device == 0) {
        error = SDL_GetError();
        // Balances the SDL_InitSubSystem above, since no object exists yet to do it.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    const char* driver = SDL_GetCurrentAudioDriver();
    std::unique_ptr<SdlAudioOutput> output(new SdlAudioOutput(device, driver ? driver : ""));
    // SDL opens devices paused; this starts the callback.
    SDL_PauseAudioDevice(device, 0);
    return output;
}

SdlAudioOutput::~SdlAudioOutput() {
    SDL_CloseAudioDevice(device);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

} // namespace lurch::engine::audio
