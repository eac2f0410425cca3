#include "engine/audio/Synth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>

#include "engine/audio/SynthTools.h"
#include "engine/core/Log.h"

namespace lurch::engine::audio {

using namespace synth;

namespace {

struct Partial {
    float ratio, level, decay;
};

// Struck partials sharing one attack: bells, glass, mallets.
void Strike(Buffer& b, float start, float freq, std::initializer_list<Partial> partials, float attack) {
    const float seconds = float(b.size()) / RATE - start;
    for (const Partial& p : partials)
        AddSweep(b, start, seconds, freq * p.ratio, freq * p.ratio, 0, p.level,
                 [&](float t) { return synth::Strike(t, attack, p.decay); });
}

// A harmonic tone with a moving pitch, loudness and timbre: `weight(n, f, t)` is the level of
// harmonic n at fundamental f; harmonics above 16 kHz are left out so nothing aliases.
void AddTone(Buffer& b, float start, float seconds, const std::function<float(float)>& freq,
             const std::function<float(float)>& amp, const std::function<float(int, float, float)>& weight, int harmonics) {
    const int first = SampleAt(start);
    const int count = std::min(SampleAt(seconds), int(b.size()) - first);
    double phase = 0;
    for (int i = 0; i < count; ++i) {
        const float t = float(i) / RATE;
        const float f = freq(t);
        const float a = amp(t);
        float sum = 0;
        if (a != 0)
            for (int n = 1; n <= harmonics && n * f < 16000.0f; ++n) sum += weight(n, f, t) * float(std::sin(phase * n));
        b[size_t(first + i)] += a * sum;
        phase += TWO_PI * f / RATE;
        if (phase > 1e6) phase = std::fmod(phase, double(TWO_PI));
    }
}

// Filtered noise shaped by a strike envelope, added at `start`.
void AddNoiseBurst(Buffer& b, uint32_t seed, float start, float attack, float decay, float level, float lowPass, int passes) {
    Buffer n(b.size(), 0.0f);
    Noise noise(seed);
    for (size_t i = size_t(SampleAt(start)); i < n.size(); ++i)
        n[i] = noise.Next() * synth::Strike(float(i) / RATE - start, attack, decay);
    for (int p = 0; p < passes; ++p) LowPass(n, lowPass);
    Normalize(n, level);
    for (size_t i = 0; i < b.size(); ++i) b[i] += n[i];
}

float Formant(float hz, float centre, float width) {
    const float d = (hz - centre) / width;
    return std::exp(-d * d);
}

Buffer Click() {
    Buffer b = Silence(0.05f);
    AddSweep(b, 0, 0.05f, 2400, 1500, 0.012f, 1.0f, [](float t) { return synth::Strike(t, 0.0008f, 0.007f); });
    AddSweep(b, 0, 0.05f, 700, 560, 0.02f, 0.5f, [](float t) { return synth::Strike(t, 0.001f, 0.012f); });
    Buffer tick(b.size(), 0.0f);
    Noise noise(7);
    for (size_t i = 0; i < tick.size(); ++i) tick[i] = noise.Next() * synth::Strike(float(i) / RATE, 0.0003f, 0.0015f);
    HighPass(tick, 2500);
    LowPass(tick, 9000);
    Normalize(tick, 0.25f);
    for (size_t i = 0; i < b.size(); ++i) b[i] += tick[i];
    FadeEdges(b, 0.0005f, 0.012f);
    Normalize(b, 0.6f);
    return b;
}

Buffer Footstep(int take) {
    static constexpr std::array<float, 4> THUMP = {110, 95, 125, 102};
    static constexpr std::array<float, 4> SCUFF = {900, 1150, 750, 1400};
    static constexpr std::array<float, 4> TOE = {0.035f, 0.045f, 0.03f, 0.05f};
    const size_t k = size_t(take);
    Buffer b = Silence(0.15f + 0.01f * float(take % 2));
    AddSweep(b, 0, 0.15f, THUMP[k], 55, 0.04f, 1.0f, [](float t) { return synth::Strike(t, 0.002f, 0.03f); });
    AddNoiseBurst(b, 101u + uint32_t(take), 0, 0.003f, 0.035f, 0.5f, SCUFF[k], 3);
    AddNoiseBurst(b, 201u + uint32_t(take), TOE[k], 0.004f, 0.025f, 0.3f, SCUFF[k] * 1.3f, 3);
    HighPass(b, 30); // no offset left by the filtered noise
    FadeEdges(b, 0.001f, 0.03f);
    Normalize(b, 0.5f);
    return b;
}

Buffer Bottle() {
    Buffer b = Silence(1.3f);
    Strike(b, 0, 1240, {{1.0f, 1.0f, 0.55f}, {1.0016f, 0.5f, 0.5f}, {2.41f, 0.45f, 0.3f}, {4.53f, 0.2f, 0.16f}, {7.1f, 0.08f, 0.08f}},
           0.0015f);
    FadeEdges(b, 0.001f, 0.2f);
    Normalize(b, 0.6f);
    return b;
}

Buffer NoBottle() {
    Buffer b = Silence(0.4f);
    AddSweep(b, 0, 0.4f, 150, 55, 0.12f, 1.0f, [](float t) { return synth::Strike(t, 0.003f, 0.09f); });
    AddSweep(b, 0, 0.4f, 80, 45, 0.15f, 0.5f, [](float t) { return synth::Strike(t, 0.004f, 0.14f); });
    AddNoiseBurst(b, 31, 0, 0.002f, 0.05f, 0.5f, 350, 2);
    FadeEdges(b, 0.002f, 0.08f);
    Normalize(b, 0.6f);
    return b;
}

Buffer Wasted() {
    // Four sliding notes down a semitone each, the last one long with a growing vibrato.
    static constexpr std::array<float, 4> NOTE = {196.0f, 185.0f, 174.6f, 164.8f};
    constexpr float STEP = 0.3f, LAST = 1.0f;
    const float length = 3 * STEP + LAST;
    Buffer b = Silence(length + 0.05f);
    auto noteAt = [&](float t) { return std::min(3, int(t / STEP)); };
    auto freq = [&](float t) {
        const int n = noteAt(t);
        const float local = t - float(n) * STEP;
        float f = NOTE[size_t(n)];
        if (n > 0 && local < 0.03f) f = NOTE[size_t(n - 1)] + (f - NOTE[size_t(n - 1)]) * local / 0.03f; // slide in
        f *= 1.0f - 0.006f * std::min(local / STEP, 1.0f);                                                // sag
        if (n == 3) f *= 1.0f + 0.02f * std::min(local / 0.6f, 1.0f) * std::sin(TWO_PI * 5.0f * local);
        return f;
    };
    auto swell = [&](float t) {
        const int n = noteAt(t);
        const float local = t - float(n) * STEP;
        const float len = n == 3 ? LAST : STEP;
        return 0.35f + 0.65f * Gate(local, len, 0.07f, n == 3 ? 0.4f : 0.06f);
    };
    auto amp = [&](float t) { return swell(t) * Gate(t, length, 0.02f, 0.35f); };
    auto weight = [&](int n, float, float t) { return 1.0f / std::pow(float(n), 1.0f + 1.4f * (1.0f - swell(t))); };
    AddTone(b, 0, length, freq, amp, weight, 12);
    LowPass(b, 2500);
    FadeEdges(b, 0.003f, 0.1f);
    Normalize(b, 0.6f);
    return b;
}

Buffer Horn() {
    constexpr float LENGTH = 0.5f;
    Buffer b = Silence(LENGTH + 0.02f);
    for (float base : {415.3f, 523.25f}) {
        auto freq = [base](float t) { return base * (1.0f - 0.03f * std::exp(-t / 0.015f)); };
        auto amp = [](float t) { return Gate(t, LENGTH, 0.012f, 0.06f); };
        auto odd = [](int n, float, float) { return n % 2 ? 1.0f / float(n) : 0.12f / float(n); };
        AddTone(b, 0, LENGTH, freq, amp, odd, 15);
    }
    for (float& x : b) x = std::tanh(1.2f * x); // a little growl, as a real horn has
    LowPass(b, 3000);
    FadeEdges(b, 0.002f, 0.02f);
    Normalize(b, 0.55f);
    return b;
}

Buffer Countdown() {
    constexpr float LENGTH = 0.2f;
    Buffer b = Silence(LENGTH);
    auto amp = [](float t) { return Gate(t, LENGTH, 0.004f, 0.06f); };
    auto weight = [](int n, float, float) { return n == 1 ? 1.0f : n == 2 ? 0.15f : 0.05f; };
    AddTone(b, 0, LENGTH, [](float) { return 880.0f; }, amp, weight, 3);
    FadeEdges(b, 0.001f, 0.005f);
    Normalize(b, 0.5f);
    return b;
}

Buffer Loading() {
    Buffer b = Silence(1.4f);
    const std::array<float, 4> notes = {523.25f, 659.25f, 783.99f, 1046.5f};
    for (size_t i = 0; i < notes.size(); ++i) {
        const bool last = i + 1 == notes.size();
        Strike(b, 0.11f * float(i), notes[i], {{1.0f, 1.0f, last ? 0.6f : 0.3f}, {3.93f, 0.3f, 0.05f}, {9.2f, 0.06f, 0.02f}},
               0.0015f);
    }
    FadeEdges(b, 0.001f, 0.2f);
    Normalize(b, 0.55f);
    return b;
}

Buffer Whoa(int take) {
    const float base = take == 0 ? 230.0f : 265.0f;
    const float peakAt = take == 0 ? 0.22f : 0.18f;
    const float wobble = take == 0 ? 7.0f : 6.0f;
    const float length = take == 0 ? 0.8f : 0.75f;
    Buffer b = Silence(length + 0.02f);
    auto freq = [=](float t) {
        float f;
        if (t < peakAt) {
            const float k = t / peakAt;
            f = base * (1.0f + 0.5f * (1.0f - (1.0f - k) * (1.0f - k)));
        } else {
            const float k = std::min((t - peakAt) / (length - peakAt), 1.0f);
            f = base * (1.5f - 0.7f * k * k);
        }
        return f * (1.0f + 0.05f * std::min(t / 0.3f, 1.0f) * std::sin(TWO_PI * wobble * t));
    };
    auto amp = [=](float t) { return Gate(t, length, 0.04f, 0.25f); };
    // The vowel opens from "oo" to "ah" as the voice rises.
    auto weight = [=](int n, float f, float t) {
        const float open = std::min(t / peakAt, 1.0f);
        const float f1 = 320.0f + 420.0f * open, f2 = 750.0f + 450.0f * open;
        const float hz = float(n) * f;
        return Formant(hz, f1, 160.0f) + 0.6f * Formant(hz, f2, 220.0f) + 0.03f / float(n);
    };
    AddTone(b, 0, length, freq, amp, weight, 20);
    FadeEdges(b, 0.002f, 0.05f);
    Normalize(b, 0.55f);
    return b;
}

Buffer Finish() {
    Buffer b = Silence(1.2f);
    Strike(b, 0, 523.25f, {{1.0f, 0.6f, 0.08f}, {2.0f, 0.2f, 0.05f}}, 0.002f);
    Strike(b, 0, 783.99f, {{1.0f, 0.6f, 0.08f}, {2.0f, 0.2f, 0.05f}}, 0.002f);
    for (float f : {1046.5f, 1318.5f, 1568.0f}) Strike(b, 0.13f, f, {{1.0f, 0.7f, 0.45f}, {2.0f, 0.25f, 0.2f}, {3.0f, 0.08f, 0.1f}}, 0.002f);
    FadeEdges(b, 0.001f, 0.2f);
    Normalize(b, 0.6f);
    return b;
}

struct Cue {
    const char* name;
    int takes;
    std::function<Buffer(int)> make;
};

const std::vector<Cue>& Cues() {
    static const std::vector<Cue> cues = {
        {"synth:click", 1, [](int) { return Click(); }},
        {"synth:footstep", 4, Footstep},
        {"synth:bottle", 1, [](int) { return Bottle(); }},
        {"synth:no-bottle", 1, [](int) { return NoBottle(); }},
        {"synth:wasted", 1, [](int) { return Wasted(); }},
        {"synth:horn", 1, [](int) { return Horn(); }},
        {"synth:countdown", 1, [](int) { return Countdown(); }},
        {"synth:loading", 1, [](int) { return Loading(); }},
        {"synth:whoa", 2, Whoa},
        {"synth:finish", 1, [](int) { return Finish(); }},
    };
    return cues;
}

} // namespace

const std::vector<std::string>& Synth::CueNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        for (const Cue& c : Cues()) out.emplace_back(c.name);
        return out;
    }();
    return names;
}

bool Synth::IsCue(std::string_view name) {
    return std::any_of(Cues().begin(), Cues().end(), [&](const Cue& c) { return name == c.name; });
}

std::vector<std::shared_ptr<const AudioClip>> Synth::Make(std::string_view name) {
    std::vector<std::shared_ptr<const AudioClip>> takes;
    for (const Cue& c : Cues()) {
        if (name != c.name) continue;
        for (int i = 0; i < c.takes; ++i) {
            const Buffer pcm = c.make(i);
            std::string clipName = c.takes > 1 ? std::string(c.name) + "#" + std::to_string(i + 1) : std::string(c.name);
            ClipResult made = AudioClip::FromPcm(std::move(clipName), pcm, 1, AudioClip::SAMPLE_RATE);
            if (made)
                takes.push_back(std::move(made.clip));
            else
                core::Log::Error(made.error);
        }
    }
    return takes;
}

} // namespace lurch::engine::audio
