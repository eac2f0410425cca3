#pragma once
// The game's sound cues, made in code: short, mono, 48 kHz, with soft attacks and releases that
// start and end on silence. Each cue is named for scene files ("clip": "synth:click"); a cue
// may have several takes (the footsteps), of which each play picks one. A loop instead runs on
// from its end into its start without a seam, to be played with "loop": true.
//
//   synth:click       button tap: a bubbly pop on a small wooden body
//   synth:footstep    six takes of a shoe on the pavement, each its own weight and shoe
//   synth:bottle      glass clinking, then a ring with a higher sparkle: an earned bottle
//   synth:no-bottle   a dull thud and a sagging muted tone when no bottle is earned
//   synth:wasted      a sad, sliding trumpet-and-tuba sting for the knock-out
//   synth:horn        a two-tone car horn: a long honk, or a quick double beep
//   synth:countdown   the start: three beeps a second apart, then a long high "go"
//   synth:loading     a bright marimba run up the chord with a shimmer
//   synth:whoa        two takes of a wobbling, breathy "whoa" when balance goes
//   synth:finish      a brass "ta-da" with a cymbal splash at the finish line
//   synth:engine      a car idling, one second, a loop
//   synth:bell        a bicycle bell, "ring-ring"
//   synth:cluck       three takes of a hen: "bok", "bok-bok", "bok bok b'gaaawk"
//   synth:whistle     a police pea whistle, "pheeeet-pheet"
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
    // A cue made to be played in a loop (it does not fade at its ends).
    static bool IsLoop(std::string_view name);
    // The takes of a cue, freshly made (AudioClips keeps them); empty for an unknown name.
    static std::vector<std::shared_ptr<const AudioClip>> Make(std::string_view name);
};

} // namespace lurch::engine::audio
