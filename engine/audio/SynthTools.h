#pragma once
// The building blocks the synthesised cues are made of: mono float buffers at the mixer's rate,
// shaped with envelopes and filters, then faded at both ends and brought to a peak level.
#include <cstdint>
#include <vector>

namespace lurch::engine::audio::synth {

inline constexpr float RATE = 48000.0f;
inline constexpr float TWO_PI = 6.28318530717958647692f;

using Buffer = std::vector<float>;

Buffer Silence(float seconds);
int SampleAt(float seconds);

// A deterministic noise source in [-1, 1]: the same seed makes the same sound on every machine.
class Noise {
public:
    explicit Noise(uint32_t seed) : state(seed ? seed : 1u) {}
    float Next();
    // Uniform in [min, max], for varying the takes of a cue.
    float Range(float min, float max) { return min + (max - min) * (0.5f + 0.5f * Next()); }

private:
    uint32_t state;
};

// One-pole low-pass (cutoff in Hz), in place.
void LowPass(Buffer& buffer, float cutoff);
// The difference between the signal and its one-pole low-pass.
void HighPass(Buffer& buffer, float cutoff);
// A two-pole band-pass around `centre` (unity gain there); a higher `q` rings narrower.
void BandPass(Buffer& buffer, float centre, float q);

// Attack (linear from 0), then exponential decay with time constant `decay`.
float Strike(float t, float attack, float decay);
// Raised-cosine ramps up over `attack` and down over `release`, full in between, 0 outside
// [0, length].
float Gate(float t, float length, float attack, float release);

// Adds a sine whose frequency glides exponentially from `from` to `to` over `glide` seconds,
// starting at `start`, shaped by `envelope(t)` with t counted from `start`.
template <class Env>
void AddSweep(Buffer& buffer, float start, float seconds, float from, float to, float glide, float level, Env envelope);

// Raised-cosine fades of the first `in` and last `out` seconds; the first and last samples
// become exactly 0.
void FadeEdges(Buffer& buffer, float in, float out);
// Scales so the largest magnitude is `peak`.
void Normalize(Buffer& buffer, float peak);
// Adds `other` from `start` seconds on, times `level`; what runs past the end is dropped.
void Mix(Buffer& buffer, const Buffer& other, float start, float level);
// Filters a loop as it is heard, going round: the filter runs once round the clip to settle
// and its second time round is kept, so the end still meets the start.
template <class Filter> void FilterLoop(Buffer& buffer, Filter filter);
// For a clip played in a loop: the last `crossfade` seconds are blended into the beginning
// and cut off, so the end runs on into the start without a seam.
void MakeSeamless(Buffer& buffer, float crossfade);

// Turns a loop round so it begins where it crosses zero on its gentlest slope: the first play
// of it starts without a click.
void StartAtZeroCrossing(Buffer& buffer);

} // namespace lurch::engine::audio::synth

#include "engine/audio/SynthTools.inl"
