#pragma once
// The tunes, made in code with the sequencer (Sequencer.h): loops of 8 to 16 seconds, mono,
// 48 kHz, that run on from their end into their start without a seam, to be played with
// "loop": true in the music group. Scene files name them like the cues ("clip": "synth:tune-oompah");
// each is made on first use (some tens of milliseconds) and then kept (4 bytes a sample, 2-3 MB).
//
//   synth:tune-saloon   a lazy shuffle: bar-room piano, a man whistling, brushes
//   synth:tune-oompah   a polka: tuba and accordion oom-pah under a clarinet
//   synth:tune-shanty   a rolling 6/8: an accordion's tune over bass and tambourine
//   synth:tune-swing    a swung walk: upright bass, organ off-beats, vibraphone
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace lurch::engine::audio {

class Music {
public:
    static const std::vector<std::string>& TuneNames();
    static bool IsTune(std::string_view name);
    // Freshly made (AudioClips keeps it); null for an unknown name.
    static std::shared_ptr<const AudioClip> Make(std::string_view name);
};

} // namespace lurch::engine::audio
