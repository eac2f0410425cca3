#pragma once
// The scores behind the tunes (Music.h lists them), each a loop of 8 to 16 seconds.
#include "engine/audio/Sequencer.h"

namespace lurch::engine::audio::synth {

Score SaloonTune(); // a lazy shuffle: bar-room piano, a man whistling, brushes
Score OompahTune(); // a polka: tuba and accordion oom-pah under a clarinet
Score ShantyTune(); // a rolling 6/8: accordion tune, bass, tambourine
Score SwingTune();  // a swung walk: upright bass, organ off-beats, vibraphone

} // namespace lurch::engine::audio::synth
