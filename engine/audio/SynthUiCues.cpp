#include <algorithm>
#include <array>
#include <cmath>

#include "engine/audio/SynthCues.h"
#include "engine/audio/SynthLayers.h"

namespace lurch::engine::audio::synth {

namespace {

// A brassy note: a saw-like tone whose upper harmonics open with the attack and close a little
// as it settles, with a vibrato that grows while it is held.
void AddBrass(Buffer& b, float start, float length, float freq, float level, float vibratoFrom) {
    auto pitch = [=](float t) {
        const float scoop = 1.0f - 0.025f * std::exp(-t / 0.02f);
        const float grow = std::clamp((t - vibratoFrom) / 0.4f, 0.0f, 1.0f);
        return freq * scoop * (1.0f + 0.006f * grow * std::sin(TWO_PI * 5.5f * t));
    };
    auto amp = [=](float t) { return level * Gate(t, length, 0.015f, std::min(0.3f, 0.4f * length)); };
    auto bright = [=](float t) { return 0.55f + 0.45f * std::exp(-t / 0.12f); };
    auto weight = [=](int n, float, float t) { return 1.0f / std::pow(float(n), 2.2f - 1.2f * bright(t)); };
    AddTone(b, start, length, pitch, amp, weight, 10);
}

// A square-ish beep with a little drop in pitch at its start, as arcade timers have.
void AddBeep(Buffer& b, float start, float length, float freq, float level) {
    auto pitch = [=](float t) { return freq * (1.0f + 0.03f * std::exp(-t / 0.01f)); };
    auto amp = [=](float t) { return level * Gate(t, length, 0.004f, std::min(0.08f, 0.4f * length)); };
    auto weight = [](int n, float, float) { return n % 2 ? 1.0f / float(n) : 0.08f / float(n); };
    AddTone(b, start, length, pitch, amp, weight, 5);
}

} // namespace

Buffer Click() {
    Buffer b = Silence(0.07f);
    // A bubbly pop over a small wooden body, with a tick on top for the finger.
    AddSweep(b, 0, 0.07f, 1900, 650, 0.015f, 1.0f, [](float t) { return Strike(t, 0.0006f, 0.009f); });
    AddSweep(b, 0, 0.07f, 420, 380, 0.03f, 0.3f, [](float t) { return Strike(t, 0.001f, 0.018f); });
    AddNoiseBurst(b, 7, 0, 0.0003f, 0.0015f, 0.25f, 6000, 0.8f);
    FadeEdges(b, 0.0005f, 0.015f);
    Normalize(b, 0.6f);
    return b;
}

Buffer Bottle() {
    Buffer b = Silence(1.4f);
    // Glass against glass, then the bottle rings; a second, higher ring sparkles after it.
    AddNoiseBurst(b, 11, 0, 0.0003f, 0.004f, 0.35f, 5200, 1.5f);
    AddPartials(b, 0, 1318.5f,
                {{1.0f, 1.0f, 0.6f}, {1.0021f, 0.5f, 0.55f}, {2.32f, 0.4f, 0.28f}, {4.25f, 0.22f, 0.14f}, {6.63f, 0.1f, 0.07f}},
                0.001f);
    AddPartials(b, 0.07f, 1975.5f, {{1.0f, 0.45f, 0.35f}, {2.32f, 0.15f, 0.15f}}, 0.001f);
    FadeEdges(b, 0.001f, 0.25f);
    Normalize(b, 0.6f);
    return b;
}

Buffer NoBottle() {
    Buffer b = Silence(0.6f);
    // A dull thud on cardboard, and a muted tone that sags.
    AddSweep(b, 0, 0.4f, 150, 55, 0.12f, 1.0f, [](float t) { return Strike(t, 0.003f, 0.09f); });
    AddSweep(b, 0, 0.4f, 80, 45, 0.15f, 0.5f, [](float t) { return Strike(t, 0.004f, 0.14f); });
    AddMuffledBurst(b, 31, 0, 0.002f, 0.05f, 0.5f, 350, 2);
    Buffer sag = Silence(0.6f);
    AddTone(sag, 0.06f, 0.5f, [](float t) { return 233.1f * std::pow(196.0f / 233.1f, std::min(t / 0.3f, 1.0f)); },
            [](float t) { return Gate(t, 0.5f, 0.02f, 0.25f); }, [](int n, float, float) { return 1.0f / float(n * n); }, 8);
    LowPass(sag, 1200);
    Normalize(sag, 0.35f);
    Mix(b, sag, 0, 1);
    FadeEdges(b, 0.002f, 0.08f);
    Normalize(b, 0.6f);
    return b;
}

Buffer Countdown() {
    // The whole start: three short beeps a second apart for "3", "2", "1" and a long high one
    // for "GO!", timed to the countdown on screen.
    Buffer b = Silence(3.75f);
    for (int i = 0; i < 3; ++i) AddBeep(b, float(i), 0.16f, 880.0f, 0.8f);
    AddBeep(b, 3.0f, 0.6f, 1760.0f, 1.0f);
    LowPass(b, 7000);
    FadeEdges(b, 0.001f, 0.02f);
    Normalize(b, 0.5f);
    return b;
}

Buffer Loading() {
    Buffer b = Silence(1.7f);
    // A marimba runs up the chord, a soft bass note under the first, a shimmer on the last.
    const std::array<float, 4> notes = {523.25f, 659.25f, 783.99f, 1046.5f};
    for (size_t i = 0; i < notes.size(); ++i) {
        const bool last = i + 1 == notes.size();
        AddPartials(b, 0.11f * float(i), notes[i], {{1.0f, 1.0f, last ? 0.6f : 0.3f}, {3.93f, 0.3f, 0.05f}, {9.2f, 0.06f, 0.02f}},
                    0.0015f);
    }
    AddPartials(b, 0, 261.63f, {{1.0f, 0.5f, 0.35f}, {2.0f, 0.12f, 0.15f}}, 0.004f);
    AddPartials(b, 0.36f, 1318.5f, {{1.0f, 0.25f, 0.5f}, {1.003f, 0.2f, 0.45f}}, 0.02f);
    AddPartials(b, 0.40f, 1568.0f, {{1.0f, 0.2f, 0.45f}, {1.003f, 0.15f, 0.4f}}, 0.02f);
    FadeEdges(b, 0.001f, 0.25f);
    Normalize(b, 0.55f);
    return b;
}

Buffer Finish() {
    Buffer b = Silence(1.8f);
    // "Ta-da!": a short brass stab, then the full chord held with a cymbal splash under it.
    for (float f : {392.0f, 523.25f, 659.25f}) AddBrass(b, 0, 0.13f, f, 0.5f, 1);
    const std::array<float, 4> chord = {523.25f, 659.25f, 783.99f, 1046.5f};
    for (size_t i = 0; i < chord.size(); ++i)
        AddBrass(b, 0.17f, 1.5f, chord[i] * (1.0f + 0.003f * (float(i) - 1.5f)), i == 3 ? 0.35f : 0.45f, 0.3f);
    AddNoiseBurst(b, 41, 0.17f, 0.002f, 0.45f, 0.3f, 7500, 0.6f);
    LowPass(b, 9000);
    FadeEdges(b, 0.002f, 0.25f);
    Normalize(b, 0.6f);
    return b;
}

Buffer Wasted() {
    // Four sliding notes down a semitone each, the last one long with a growing vibrato, played
    // by a muted trumpet and a tuba an octave below.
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
    // The mute opens ("wah") as each note swells.
    auto weight = [&](int n, float, float t) { return 1.0f / std::pow(float(n), 1.0f + 1.4f * (1.0f - swell(t))); };
    AddTone(b, 0, length, freq, amp, weight, 12);
    Buffer tuba = Silence(length + 0.05f);
    AddTone(tuba, 0, length, [&](float t) { return 0.5f * freq(t) * 1.003f; }, amp,
            [](int n, float, float) { return 1.0f / float(n * n); }, 8);
    Normalize(tuba, 0.5f);
    Normalize(b, 1.0f);
    Mix(b, tuba, 0, 1);
    LowPass(b, 2500);
    FadeEdges(b, 0.003f, 0.1f);
    Normalize(b, 0.6f);
    return b;
}

} // namespace lurch::engine::audio::synth
