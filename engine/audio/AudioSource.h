#pragma once
// Plays clips on its object. Changes to volume, pitch, loop and group reach voices already
// playing within the frame. Disabling the source, deactivating its object or destroying it
// stops everything it plays.
//
//   {"type": "AudioSource", "fields": {"clip": "synth:click", "volume": 0.8}}
#include <vector>

#include "engine/audio/AudioClipRef.h"
#include "engine/audio/AudioGroup.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Component.h"
#include "engine/core/Reflect.h"

namespace lurch::engine::audio {

class AudioSource : public core::Component {
    LURCH_TYPE(AudioSource)
public:
    AudioClipRef clip;
    float volume = 1;          // [0, 1]
    float pitch = 1;           // playback rate; also shifts the pitch
    bool loop = false;         // Play repeats the clip until Stop
    bool playOnAwake = false;  // Play each time the source is enabled; off because this game
                               // starts every cue from code
    AudioGroup group = AudioGroup::Effects;

    // From the beginning of `clip` (a set picks a take, never the one it played last),
    // replacing what the previous Play started; one-shots keep playing.
    void Play();
    // Silences `clip` and every one-shot of this source.
    void Stop();
    // Plays `oneShot` once over whatever plays, at volume × `volumeScale`.
    void PlayOneShot(const AudioClipRef& oneShot, float volumeScale = 1);
    // Play's clip or a one-shot is still sounding.
    bool IsPlaying() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    std::shared_ptr<const AudioClip> PickTake(const AudioClipRef& clips, int& last);

    VoiceHandle voice;
    std::vector<VoiceHandle> oneShots;
    int lastTake = -1;
    int lastOneShotTake = -1;
    bool warnedNoClip = false;
};

} // namespace lurch::engine::audio
