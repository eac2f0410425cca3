/*
 * Turns a voice's harmonic levels into two wavetable cycles, plays them back as one enveloped
 * note, and builds drum hits by stacking tone and noise layers. The tables come first: they are
 * filled from a voice once, then every note reads them with its own phase, envelope and drift.
 * Nothing is kept here between calls, so notes and hits do not affect one another.
 */
#include "engine/audio/SequencerVoices.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/audio/SynthLayers.h"

namespace lurch::engine::audio::synth {

namespace {

// Sums one sine per harmonic, index 0 being one turn per table, and scales the result to a peak of
// 1, so the levels count only relative to each other. With no harmonics the table is silent but
// still full length, which keeps reads in range.
std::vector<float> Cycle(const std::vector<float>& harmonics) {
    std::vector<float> table(VoiceTables::SIZE, 0.0f);
    for (size_t n = 0; n < harmonics.size(); ++n) {
        if (harmonics[n] == 0) continue;
        const double step = double(TWO_PI) * double(n + 1) / VoiceTables::SIZE;
        for (int i = 0; i < VoiceTables::SIZE; ++i) table[size_t(i)] += harmonics[n] * float(std::sin(step * i));
    }
    float largest = 0;
    for (float x : table) largest = std::max(largest, std::abs(x));
    if (largest > 0)
        for (float& x : table) x /= largest;
    return table;
}

// A phase is a 32-bit turn: it wraps round by itself, its top bits index the table and the
// rest interpolate.
constexpr int INDEX_BITS = 11; // VoiceTables::SIZE == 1 << INDEX_BITS
// The low 21 bits are the fraction. A phase three quarters round, 0xC0000000, gives index 1536 and
// fraction 0.
constexpr int FRACTION_BITS = 32 - INDEX_BITS;
constexpr double TURN = 4294967296.0;
static_assert(VoiceTables::SIZE == 1 << INDEX_BITS);

float Read(const std::vector<float>& table, uint32_t phase) {
    const uint32_t i = phase >> FRACTION_BITS;
    const float frac = float(phase & ((1u << FRACTION_BITS) - 1)) * (1.0f / float(1u << FRACTION_BITS));
    // The mask joins the cycle's ends: entry 2047 glides towards entry 0.
    const float a = table[i], b = table[(i + 1) & (VoiceTables::SIZE - 1)];
    return a + (b - a) * frac;
}

} // namespace

// A voice without `mellow` levels uses `bright` for both tables, so its blend changes nothing.
VoiceTables::VoiceTables(const Voice& voice)
    : bright(Cycle(voice.bright)), mellow(Cycle(voice.mellow.empty() ? voice.bright : voice.mellow)) {}

Buffer RenderVoiceNote(const VoiceTables& tables, const Voice& v, float hz, float seconds,
                       const std::function<float(float)>& drift) {
    if (tables.bright.empty() || seconds <= 0) return {};
    // Pitch, blend and tremolo move slowly next to the waveform: they are worked out every
    // CONTROL samples and glided between, the envelope is worked out for every sample.
    constexpr int CONTROL = 32;
    const int held = SampleAt(seconds);
    const int total = held + SampleAt(v.release);
    Buffer out(size_t(total), 0.0f);
    const float attack = std::max(v.attack, 1.0f / RATE);
    // The factor per sample that leaves 1/e, about 37%, after `decay` seconds. The floor of 1 ms
    // keeps a zero decay from dividing by zero.
    const double fall = std::exp(-1.0 / (double(std::max(v.decay, 1e-3f)) * RATE));
    const double dull = std::exp(-1.0 / (double(std::max(v.mellowing, 1e-3f)) * RATE));
    const double ratio = std::pow(2.0, v.detune / 1200.0);
    // The second oscillator starts 0.37 of a turn ahead, so a detuned pair does not begin in step.
    uint32_t phase = 0, phase2 = uint32_t(0.37 * TURN);
    double above = 1, blend = 1;
    float released = 0; // the level at the note's end, which the release takes down to 0
    uint32_t increment = 0, increment2 = 0;
    float gainFrom = 1, gainTo = 1;
    for (int i = 0; i < total; ++i) {
        const float t = float(i) / RATE;
        if (i % CONTROL == 0) {
            float cents = drift ? drift(t) : 0.0f;
            // The full scoop applies at t = 0 and about 37% of it is left after `scoopTime`.
            if (v.scoop > 0) cents -= v.scoop * std::exp(-t / std::max(v.scoopTime, 1e-3f));
            if (v.fall > 0 && i >= held) cents -= v.fall * float(i - held) / float(std::max(total - held, 1));
            if (v.vibrato > 0) {
                // Vibrato swells over 0.3 s once its delay is past: with the default 0.25 s it is
                // at full depth from 0.55 s.
                const float grow = std::clamp((t - v.vibratoDelay) / 0.3f, 0.0f, 1.0f);
                cents += v.vibrato * grow * std::sin(TWO_PI * v.vibratoRate * t);
            }
            const double turns = double(hz) * std::pow(2.0, cents / 1200.0) / RATE;
            // The increment is the share of a turn per sample in 32-bit units, so the pitch must
            // stay below RATE to fit. Changing it while the phase runs on bends the pitch without
            // a jump in the wave.
            increment = uint32_t(turns * TURN);
            increment2 = uint32_t(turns * ratio * TURN);
            gainFrom = gainTo;
            const float next = float(i + CONTROL) / RATE;
            // The target is the gain at the next control point. The glide arrives there just as
            // the next block takes it over as its start.
            gainTo = 1.0f - v.tremolo * (0.5f + 0.5f * std::sin(TWO_PI * v.tremoloRate * next));
            // The first block has no earlier target, so its start is worked out directly: the
            // tremolo's sine is 0 at t = 0.
            if (i == 0) gainFrom = 1.0f - v.tremolo * 0.5f;
        }
        float envelope;
        if (i < held) {
            const float rise = std::min(t / attack, 1.0f);
            envelope = rise * float(v.sustain + (1.0 - v.sustain) * above);
            // The fall waits for the attack to finish, so a long attack still reaches full level
            // before sinking to `sustain`.
            if (t >= attack) above *= fall;
            // Kept up to date on each held sample, so a note shorter than its attack is released
            // from the level it got to, without a jump.
            released = envelope;
        } else {
            const float k = float(i - held) / float(std::max(total - held, 1));
            envelope = released * (0.5f + 0.5f * std::cos(TWO_PI * 0.5f * k));
        }
        const float b = float(blend);
        const float wave = b * Read(tables.bright, phase) + (1 - b) * Read(tables.mellow, phase);
        float sample = wave;
        if (v.detune != 0) {
            const float wave2 = b * Read(tables.bright, phase2) + (1 - b) * Read(tables.mellow, phase2);
            sample = 0.5f * (wave + wave2);
        }
        const float gain = gainFrom + (gainTo - gainFrom) * float(i % CONTROL) / CONTROL;
        out[size_t(i)] = sample * envelope * gain;
        blend *= dull;
        phase += increment;
        phase2 += increment2;
    }
    // The release curve is still slightly above zero on its last sample, so the end is set to
    // silence outright.
    out.front() = 0;
    out.back() = 0;
    return out;
}

// Each case sizes its own buffer and adds its layers, whose levels set the balance within the
// drum. The final scaling brings every drum to the same peak, leaving loudness to the caller.
Buffer DrumHit(Drum drum, uint32_t seed) {
    Buffer b;
    switch (drum) {
    case Drum::Kick:
        // A soft bass drum: a falling sine with a felt beater's thump.
        b = Silence(0.32f);
        AddSweep(b, 0, 0.32f, 140, 50, 0.05f, 1.0f, [](float t) { return Strike(t, 0.002f, 0.11f); });
        AddMuffledBurst(b, seed, 0, 0.0008f, 0.006f, 0.25f, 1800, 2);
        break;
    case Drum::Snare:
        // Brushes on a snare: a short tone from the head, a hiss from the wires.
        b = Silence(0.22f);
        AddSweep(b, 0, 0.1f, 210, 180, 0.03f, 0.5f, [](float t) { return Strike(t, 0.001f, 0.035f); });
        AddNoiseBurst(b, seed, 0, 0.002f, 0.07f, 0.8f, 2600, 0.6f);
        break;
    case Drum::Hat:
        b = Silence(0.08f);
        AddNoiseBurst(b, seed, 0, 0.0005f, 0.018f, 1.0f, 8500, 1.1f);
        break;
    case Drum::OpenHat:
        b = Silence(0.3f);
        AddNoiseBurst(b, seed, 0, 0.001f, 0.1f, 1.0f, 8000, 1.0f);
        break;
    case Drum::Shaker:
        b = Silence(0.1f);
        AddNoiseBurst(b, seed, 0, 0.012f, 0.025f, 1.0f, 6200, 1.4f);
        break;
    case Drum::Block:
        // A wood block: two quick partials of a hollow piece of wood.
        b = Silence(0.12f);
        AddPartials(b, 0, 1150, {{1.0f, 1.0f, 0.03f}, {1.58f, 0.35f, 0.018f}}, 0.0006f);
        AddNoiseBurst(b, seed, 0, 0.0003f, 0.002f, 0.2f, 3000, 1.0f);
        break;
    case Drum::Tambourine:
        // Jingles: bright metal ringing through a shaken hiss.
        b = Silence(0.25f);
        AddNoiseBurst(b, seed, 0, 0.002f, 0.07f, 0.8f, 9500, 3.0f);
        AddPartials(b, 0.002f, 5300, {{1.0f, 0.25f, 0.05f}, {1.31f, 0.2f, 0.04f}, {1.77f, 0.15f, 0.03f}}, 0.001f);
        break;
    case Drum::Clap:
        // Hands: three quick slaps and the room after them.
        b = Silence(0.2f);
        // The slaps start at 0, 9 and 18 ms, each with its own seed so that they are not copies of
        // one burst.
        for (int i = 0; i < 3; ++i) AddNoiseBurst(b, seed + uint32_t(i), 0.009f * float(i), 0.0005f, 0.006f, 0.6f, 1300, 1.2f);
        AddNoiseBurst(b, seed + 7, 0.02f, 0.002f, 0.05f, 0.4f, 1200, 0.9f);
        break;
    }
    FadeEdges(b, 0.0005f, 0.02f);
    Normalize(b, 1.0f);
    return b;
}

} // namespace lurch::engine::audio::synth
