#pragma once
// Plays clips on its object. Changes to volume, pitch, loop, group and the placement reach
// voices already playing within the frame, so a moving source is heard moving. Disabling the
// source, deactivating its object or destroying it stops everything it plays.
//
//   {"type": "AudioSource", "fields": {"clip": "synth:click", "volume": 0.8}}
//   {"type": "AudioSource", "fields": {"clip": "synth:horn", "spatialBlend": 1, "minDistance": 4,
//                                      "maxDistance": 45, "rolloff": "linear"}}
#include <vector>

#include "engine/audio/AudioClipRef.h"
#include "engine/audio/AudioGroup.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/Spatial.h"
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
    // Heard from the scene's AudioListener: 0 flat, 1 fully placed at this object.
    float spatialBlend = 0;
    float minDistance = 1;  // m; full volume within
    float maxDistance = 50; // m; see AudioRolloff
    AudioRolloff rolloff = AudioRolloff::Inverse;

    SpatialSettings GetSpatialSettings() const { return {spatialBlend, minDistance, maxDistance, rolloff}; }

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
