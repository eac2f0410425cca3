#pragma once
// The layers a cue is built from: struck partials (bells, glass, mallets), harmonic tones with a
// moving pitch and timbre (horns, voices, whistles), and shaped bursts of filtered noise
// (scuffs, breath, hiss).
#include <functional>
#include <initializer_list>

#include "engine/audio/SynthTools.h"

namespace lurch::engine::audio::synth {

struct Partial {
    float ratio, level, decay;
};

// Partials of `freq` struck at `start`, all sharing one attack.
void AddPartials(Buffer& buffer, float start, float freq, std::initializer_list<Partial> partials, float attack);

// A harmonic tone from `start` for `seconds`: `freq(t)` and `amp(t)` with t counted from
// `start`, and `weight(n, f, t)` the level of harmonic n at fundamental f. Harmonics above
// 16 kHz are left out so nothing aliases.
void AddTone(Buffer& buffer, float start, float seconds, const std::function<float(float)>& freq,
             const std::function<float(float)>& amp, const std::function<float(int, float, float)>& weight, int harmonics);

// Noise through a band-pass, shaped by a strike envelope, added at `start` with its peak at
// `level`.
void AddNoiseBurst(Buffer& buffer, uint32_t seed, float start, float attack, float decay, float level, float centre, float q);
// The same through `passes` one-pole low-passes: a duller, rounder burst.
void AddMuffledBurst(Buffer& buffer, uint32_t seed, float start, float attack, float decay, float level, float lowPass,
                     int passes);

// A resonance of the vocal tract or a body: 1 at `centre`, falling off over `width` Hz.
float Formant(float hz, float centre, float width);

} // namespace lurch::engine::audio::synth
