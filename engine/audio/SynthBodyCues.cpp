#include <algorithm>
#include <cmath>

#include "engine/audio/SynthCues.h"
#include "engine/audio/SynthLayers.h"

namespace lurch::engine::audio::synth {

Buffer Footstep(int take) {
    // A shoe on the pavement: the heel's thump, the sole's scuff, a little grit under it and the
    // toe coming down after the heel. Every take draws its own weight, shoe and stride from its
    // seed, so a run of steps never sounds like one sample repeated.
    Noise r(0x5739u + 977u * uint32_t(take));
    const uint32_t seed = 101u + 31u * uint32_t(take);
    Buffer b = Silence(r.Range(0.13f, 0.17f));
    const float seconds = float(b.size()) / RATE;
    const float heel = r.Range(120, 190), scuff = r.Range(700, 1500);
    AddSweep(b, 0, seconds, heel, r.Range(65, 85), 0.035f, 0.55f, [d = r.Range(0.015f, 0.025f)](float t) {
        return Strike(t, 0.0012f, d);
    });
    AddNoiseBurst(b, seed, 0, 0.0015f, r.Range(0.02f, 0.035f), r.Range(0.55f, 0.7f), scuff, 0.8f);
    const int grains = int(r.Range(4, 8.99f));
    for (int k = 0; k < grains; ++k)
        AddNoiseBurst(b, seed + 7u * uint32_t(k + 1), r.Range(0.003f, 0.07f), 0.0002f, 0.0015f, r.Range(0.1f, 0.25f),
                      r.Range(2500, 5500), 1.2f);
    AddNoiseBurst(b, seed + 97u, r.Range(0.045f, 0.075f), 0.0015f, r.Range(0.015f, 0.03f), r.Range(0.3f, 0.45f),
                  scuff * r.Range(1.2f, 1.7f), 1.0f);
    HighPass(b, 30); // no offset left by the filtered noise
    FadeEdges(b, 0.001f, 0.03f);
    Normalize(b, r.Range(0.42f, 0.52f));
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
    Normalize(b, 1.0f);
    // A breath through the open mouth.
    Buffer breath = Silence(length + 0.02f);
    Noise noise(61u + uint32_t(take));
    for (size_t i = 0; i < breath.size(); ++i) breath[i] = noise.Next() * amp(float(i) / RATE);
    BandPass(breath, 1100, 1.2f);
    Normalize(breath, 0.12f);
    Mix(b, breath, 0, 1);
    FadeEdges(b, 0.002f, 0.05f);
    Normalize(b, 0.55f);
    return b;
}

} // namespace lurch::engine::audio::synth
