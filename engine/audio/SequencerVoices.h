#pragma once
// The sounds a score's tracks play (Sequencer.h): one note of a pitched voice and one hit of a
// drum, each a mono buffer from its start that begins and ends on silence.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/audio/Sequencer.h"

namespace lurch::engine::audio::synth {

// A voice's two spectra as one cycle each, made once per track and read by every note.
struct VoiceTables {
    static constexpr int SIZE = 2048;
    VoiceTables() = default;
    explicit VoiceTables(const Voice& voice);
    std::vector<float> bright, mellow;
};

// A note held `seconds` and then released: the voice's envelope, spectrum blend, scoop,
// vibrato and tremolo, with `drift(t)` cents added at t seconds from the note's start.
Buffer RenderVoiceNote(const VoiceTables& tables, const Voice& voice, float hz, float seconds,
                       const std::function<float(float)>& drift);

// One hit; a `seed` of its own varies the noise from take to take.
Buffer DrumHit(Drum drum, uint32_t seed);

} // namespace lurch::engine::audio::synth
