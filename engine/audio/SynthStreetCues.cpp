#include <algorithm>
#include <array>
#include <cmath>

#include "engine/audio/SynthCues.h"
#include "engine/audio/SynthLayers.h"

namespace lurch::engine::audio::synth {

namespace {

// One blast of a two-tone horn: both reeds scoop up to pitch, buzz with odd harmonics and
// beat a little against each other.
void AddHornBlast(Buffer& b, float start, float length) {
    for (float base : {415.3f, 523.25f}) {
        auto freq = [base](float t) { return base * (1.0f - 0.03f * std::exp(-t / 0.015f)); };
        auto amp = [length](float t) { return Gate(t, length, 0.012f, 0.05f); };
        auto odd = [](int n, float, float) { return n % 2 ? 1.0f / float(n) : 0.12f / float(n); };
        AddTone(b, start, length, freq, amp, odd, 15);
    }
}

// A bell struck at `start`: a pair of close partials beating, and the metal's upper modes.
void StrikeBell(Buffer& b, float start, float level, uint32_t seed) {
    constexpr float BELL = 2100.0f;
    AddPartials(b, start, BELL,
                {{1.0f, level, 0.55f}, {1.006f, 0.8f * level, 0.5f}, {1.57f, 0.35f * level, 0.3f},
                 {2.68f, 0.3f * level, 0.2f}, {3.9f, 0.12f * level, 0.1f}},
                0.0005f);
    AddNoiseBurst(b, seed, start, 0.0002f, 0.002f, 0.2f * level, 6500, 1.0f);
}

// One "bok": a nasal, raspy syllable that starts with a click of the beak and falls in pitch.
void AddBok(Buffer& b, float start, float length, float f0, float rise, float open, uint32_t seed) {
    auto freq = [=](float t) {
        const float k = t / length;
        return f0 * (1.0f + rise * std::sin(3.14159f * k)) * (1.0f - 0.25f * k);
    };
    auto amp = [=](float t) {
        const float fry = 0.65f + 0.35f * std::sin(TWO_PI * 80.0f * t); // the rasp of the throat
        return fry * Gate(t, length, 0.006f, 0.6f * length);
    };
    auto weight = [=](int n, float f, float) {
        const float hz = float(n) * f;
        return Formant(hz, 750.0f + 250.0f * open, 220.0f) + 0.7f * Formant(hz, 1800.0f + 300.0f * open, 350.0f) +
               0.05f / float(n);
    };
    AddTone(b, start, length, freq, amp, weight, 24);
    AddNoiseBurst(b, seed, start, 0.0005f, 0.006f, 0.3f, 1600, 1.5f);
}

// A burst of noise shaped by `envelope` through a band-pass: breath, hiss.
template <class Env> void AddShapedNoise(Buffer& b, uint32_t seed, float centre, float q, float level, Env envelope) {
    Buffer n(b.size(), 0.0f);
    Noise noise(seed);
    for (size_t i = 0; i < n.size(); ++i) n[i] = noise.Next() * envelope(float(i) / RATE);
    BandPass(n, centre, q);
    Normalize(n, level);
    Mix(b, n, 0, 1);
}

} // namespace

Buffer Horn(int take) {
    // A long "hooonk", or a quick "beep-beep".
    Buffer b = Silence(take == 0 ? 0.52f : 0.44f);
    if (take == 0) {
        AddHornBlast(b, 0, 0.5f);
    } else {
        AddHornBlast(b, 0, 0.15f);
        AddHornBlast(b, 0.22f, 0.2f);
    }
    for (float& x : b) x = std::tanh(1.2f * x); // a little growl, as a real horn has
    Buffer body = b;
    BandPass(body, 900, 2.0f); // the horn's bell rings around here
    Mix(b, body, 0, 0.6f);
    LowPass(b, 3500);
    FadeEdges(b, 0.002f, 0.02f);
    Normalize(b, 0.55f);
    return b;
}

Buffer Engine() {
    // An idling four-cylinder, one second long and played in a loop: every tone repeats a whole
    // number of times a second, and the exhaust's noise is crossfaded across the seam.
    constexpr float LENGTH = 1.0f, FIRING = 40.0f, SEAM = 0.1f;
    Buffer b = Silence(LENGTH);
    auto firing = [](float) { return FIRING; };
    // One cylinder a little weaker than the others: the lope of an engine at idle.
    auto lope = [](float t) { return 0.8f + 0.2f * std::sin(TWO_PI * 10.0f * t) + 0.08f * std::sin(TWO_PI * 20.0f * t + 1.0f); };
    auto body = [](int n, float f, float) {
        const float hz = float(n) * f;
        return (Formant(hz, 160.0f, 90.0f) + 0.6f * Formant(hz, 520.0f, 200.0f) + 0.15f) / std::sqrt(float(n));
    };
    AddTone(b, 0, LENGTH, firing, lope, body, 30);
    Normalize(b, 1.0f);

    Buffer exhaust = Silence(LENGTH + SEAM);
    Noise noise(0xE61u);
    for (size_t i = 0; i < exhaust.size(); ++i) exhaust[i] = noise.Next();
    MakeSeamless(exhaust, SEAM);
    // Puffs of exhaust with each firing: the pulse repeats 40 times a second, so it loops too.
    for (size_t i = 0; i < exhaust.size(); ++i) {
        const float pulse = 0.5f + 0.5f * std::sin(TWO_PI * FIRING * float(i) / RATE);
        exhaust[i] *= pulse * pulse;
    }
    FilterLoop(exhaust, [](Buffer& x) {
        LowPass(x, 700);
        LowPass(x, 700);
    });
    Normalize(exhaust, 0.45f);
    Mix(b, exhaust, 0, 1);
    FilterLoop(b, [](Buffer& x) { HighPass(x, 25); });
    StartAtZeroCrossing(b);
    Normalize(b, 0.5f);
    return b;
}

Buffer Bell() {
    // "Ring-ring": the thumb flicks the striker twice, and each flick hits the dome three times.
    Buffer b = Silence(1.2f);
    uint32_t seed = 71;
    for (float ring : {0.0f, 0.3f})
        for (int hit = 0; hit < 3; ++hit) StrikeBell(b, ring + 0.035f * float(hit), hit == 0 ? 1.0f : 0.7f - 0.2f * float(hit), seed++);
    FadeEdges(b, 0.0005f, 0.3f);
    Normalize(b, 0.5f);
    return b;
}

Buffer Cluck(int take) {
    // "Bok", "bok-bok", or "bok bok b'gaaawk" when the hen is put out.
    Buffer b = Silence(take == 0 ? 0.16f : take == 1 ? 0.32f : 0.75f);
    switch (take) {
    case 0: AddBok(b, 0, 0.11f, 420, 0.1f, 0.3f, 81); break;
    case 1:
        AddBok(b, 0, 0.1f, 400, 0.1f, 0.2f, 82);
        AddBok(b, 0.15f, 0.12f, 380, 0.12f, 0.4f, 83);
        break;
    default:
        AddBok(b, 0, 0.09f, 430, 0.1f, 0.2f, 84);
        AddBok(b, 0.13f, 0.09f, 410, 0.1f, 0.3f, 85);
        AddBok(b, 0.27f, 0.04f, 450, 0.0f, 0.1f, 86);
        AddBok(b, 0.32f, 0.38f, 470, 0.45f, 1.0f, 87);
        break;
    }
    HighPass(b, 150);
    FadeEdges(b, 0.001f, 0.04f);
    Normalize(b, 0.5f);
    return b;
}

Buffer Whistle() {
    // A pea whistle, "pheeeet-pheet": a high tone warbled by the pea rolling in the chamber,
    // with the breath hissing through it.
    constexpr float BLASTS[2][2] = {{0.0f, 0.5f}, {0.62f, 0.24f}};
    Buffer b = Silence(0.9f);
    for (const auto& blast : BLASTS) {
        const float length = blast[1];
        auto freq = [](float t) {
            const float scoop = 1.0f - 0.1f * std::exp(-t / 0.012f);
            return 2950.0f * scoop + 140.0f * std::sin(TWO_PI * 32.0f * t);
        };
        auto amp = [length](float t) { return (0.78f + 0.22f * std::sin(TWO_PI * 32.0f * t + 0.5f)) * Gate(t, length, 0.015f, 0.04f); };
        auto weight = [](int n, float, float) { return n == 1 ? 1.0f : n == 2 ? 0.12f : 0.03f; };
        AddTone(b, blast[0], length, freq, amp, weight, 3);
    }
    Normalize(b, 1.0f);
    auto breath = [&](float t) {
        float g = 0;
        for (const auto& blast : BLASTS) g += Gate(t - blast[0], blast[1], 0.01f, 0.04f);
        return g;
    };
    AddShapedNoise(b, 91, 3000, 2.5f, 0.18f, breath);
    AddShapedNoise(b, 92, 6500, 0.8f, 0.08f, breath);
    FadeEdges(b, 0.001f, 0.02f);
    Normalize(b, 0.5f);
    return b;
}

} // namespace lurch::engine::audio::synth
