#pragma once
// The band the tunes are played by (voices for Sequencer.h): a street band's brass and reeds,
// a bar-room piano, a bass, an organ, a vibraphone and a man whistling.
#include "engine/audio/Sequencer.h"

namespace lurch::engine::audio::synth::voices {

Voice Tuba();       // round, a little late into each note
Voice Accordion();  // two reeds tuned a shade apart, the wet sound of a street accordion
Voice Clarinet();   // hollow, with a slow vibrato
Voice Whistle();    // nearly pure, sliding up into each note, wavering
Voice BarPiano();   // two strings out of tune with each other, struck and dying away
Voice UprightBass(); // plucked, its thump settling into a round tone
Voice Organ();      // drawbars through a slowly turning speaker
Voice Vibraphone(); // struck bars with the motor's tremolo

} // namespace lurch::engine::audio::synth::voices
