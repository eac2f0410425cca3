#pragma once
// The recipes behind the synthesised cues (Synth.h lists them). Each returns mono samples at
// the mixer's rate; a cue with several takes takes the take's index.
#include "engine/audio/SynthTools.h"

namespace lurch::engine::audio::synth {

// Screens and race moments.
Buffer Click();
Buffer Bottle();
Buffer NoBottle();
Buffer Countdown();
Buffer Loading();
Buffer Finish();
Buffer Wasted();

// The runner.
inline constexpr int FOOTSTEP_TAKES = 6;
Buffer Footstep(int take);
Buffer Whoa(int take);

// The street.
Buffer Horn(int take);
Buffer Engine();
Buffer Bell();
Buffer Cluck(int take);
Buffer Whistle();

} // namespace lurch::engine::audio::synth
