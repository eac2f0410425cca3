#pragma once
// The sound of one runtime: its mixer, where the mix goes, the voices its sources play and the
// listener the placed ones are heard from.
// Made on first use with the null output: voices advance by the real frame time in the Render
// stage without any device, so a clip still plays for exactly its length (headless runs,
// tests, CI). OpenDevice moves the mix to the sound card. Either way sound plays in real time:
// a time scale of 0 pauses the game, not the sounds already playing. Owned by its runtime
// (Runtime::Services), which destroys it after every source.
#include <memory>
#include <vector>

#include "engine/audio/AudioMixer.h"
#include "engine/core/Random.h"
#include "engine/core/Ref.h"

namespace lurch::engine::core {
class Runtime;
}

namespace lurch::engine::audio {

class AudioListener;
class AudioSource;
class SdlAudioOutput;

class AudioSystem {
public:
    static AudioSystem& For(core::Runtime& runtime);
    // The runtime's audio if it has any yet.
    static AudioSystem* Find(const core::Runtime& runtime);
    // Null when no runtime exists.
    static AudioSystem* ForCurrent();

    explicit AudioSystem(core::Runtime& runtime);
    ~AudioSystem();
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    // Plays through the sound device from now on. When no device opens, logs why (once per
    // process), keeps the null output and returns false; no sound card is ever required.
    bool OpenDevice();
    // Back to the null output.
    void CloseDevice();
    bool UsingDevice() const { return bool(output); }

    AudioMixer& Mixer() { return mixer; }
    const AudioMixer& Mixer() const { return mixer; }

    // A voice that follows `owner`'s volume (times `volumeScale`), pitch, group and, unless it
    // is a one-shot, loop flag every frame, and stops when `owner` is gone.
    VoiceHandle Play(AudioSource& owner, std::shared_ptr<const AudioClip> clip, float volumeScale, bool oneShot);
    // The listener enabled last that is still enabled; null when there is none.
    void AddListener(AudioListener& listener);
    void RemoveListener(AudioListener& listener);
    AudioListener* Listener() const;

    // Picks the takes of clip sets; separate from the game's generator so sounds never change
    // what gameplay draws.
    core::Random& TakeRandom() { return takeRandom; }

private:
    struct Binding {
        VoiceHandle voice;
        core::Ref<AudioSource> owner;
        float volumeScale = 1;
        bool oneShot = false;
        VoiceParams sent;
    };
    VoiceParams ParamsOf(const AudioSource& source, float volumeScale, bool oneShot) const;
    void RenderStage();

    core::Runtime& runtime;
    AudioMixer mixer; // before `output`, which renders it until it is closed
    std::unique_ptr<SdlAudioOutput> output;
    std::vector<Binding> bindings;
    std::vector<core::Ref<AudioListener>> listeners; // in the order they were enabled
    double nullSeconds = 0;  // real time the null output has played
    int64_t nullFrames = 0;  // frames it has advanced the voices by
    core::Random takeRandom{0x5eed};
    bool warnedVoicesFull = false;
};

} // namespace lurch::engine::audio
