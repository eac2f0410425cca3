#pragma once
// The game's sound cues, made in code: short, mono, 48 kHz, with soft attacks and releases that
// start and end on silence. Each cue is named for scene files ("clip": "synth:click"); a cue
// may have several takes (the footsteps), of which each play picks one.
//
//   synth:click       button tap, a soft wooden "tock"
//   synth:footstep    four takes of a muffled step
//   synth:bottle      a glassy ring for an earned bottle
//   synth:no-bottle   a dull thud when no bottle is earned
//   synth:wasted      a sad, sliding brass sting for the knock-out
//   synth:horn        a two-tone car horn
//   synth:countdown   a clean start beep
//   synth:loading     a bright four-note marimba rise
//   synth:whoa        two takes of a wobbling "whoa" when balance goes
//   synth:finish      a "ta-da" at the finish line
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace lurch::engine::audio {

class Synth {
public:
    static const std::vector<std::string>& CueNames();
    static bool IsCue(std::string_view name);
    // The takes of a cue, freshly made (AudioClips keeps them); empty for an unknown name.
    static std::vector<std::shared_ptr<const AudioClip>> Make(std::string_view name);
};

} // namespace lurch::engine::audio
