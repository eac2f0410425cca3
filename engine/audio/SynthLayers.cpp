/*
 * Adds sound layers onto a buffer the caller has already sized; no layer lengthens it, so whatever
 * runs past the end is cut. Tones are summed straight into the buffer. Noise is shaped, filtered
 * and scaled in a buffer of its own first, so the filters never touch layers added earlier.
 */
#include "engine/audio/SynthLayers.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace lurch::engine::audio::synth {

void AddPartials(Buffer& b, float start, float freq, std::initializer_list<Partial> partials, float attack) {
    const int first = std::max(0, SampleAt(start));
    for (const Partial& p : partials) {
        // A phasor turned by a fixed step, and a decay taken by a fixed factor per sample.
        const double step = double(TWO_PI) * freq * p.ratio / RATE;
        const double turnCos = std::cos(step), turnSin = std::sin(step);
        const double fall = std::exp(-1.0 / (double(p.decay) * RATE));
        // The sine part starts at 0, so each partial enters without a step.
        double c = 1, s = 0, level = 1;
        for (size_t i = size_t(first); i < b.size(); ++i) {
            const float t = float(i - size_t(first)) / RATE;
            const float envelope = t < attack ? t / attack : float(level);
            if (t >= attack) level *= fall;
            b[i] += p.level * envelope * float(s);
            // Held in a temporary because the next line still needs the old cosine.
            const double nc = c * turnCos - s * turnSin;
            s = s * turnCos + c * turnSin;
            c = nc;
        }
    }
}

void AddTone(Buffer& b, float start, float seconds, const std::function<float(float)>& freq,
             const std::function<float(float)>& amp, const std::function<float(int, float, float)>& weight, int harmonics) {
    // Timbre changes slowly next to the waveform: the harmonics' levels are worked out every
    // CONTROL samples and glided between, which keeps long, rich tones quick to make.
    constexpr int CONTROL = 16;
    const int first = SampleAt(start);
    // Comes out negative when the tone would start past the buffer's end; the loop then does
    // nothing.
    const int count = std::min(SampleAt(seconds), int(b.size()) - first);
    std::vector<float> from(size_t(harmonics) + 1, 0.0f), to(size_t(harmonics) + 1, 0.0f);
    auto levels = [&](std::vector<float>& out, int i) {
        const float t = float(i) / RATE, f = freq(t);
        // At a fundamental of 1000 Hz harmonics 1 to 15 sound and the 16th is silent. As levels
        // glide, a harmonic crossing the limit fades over a block instead of switching.
        for (int n = 1; n <= harmonics; ++n) out[size_t(n)] = float(n) * f < 16000.0f ? weight(n, f, t) : 0.0f;
    };
    // Fills the levels for t = 0, which the first swap in the loop moves into `from`.
    if (count > 0) levels(to, 0);
    double phase = 0;
    for (int i = 0; i < count; ++i) {
        if (i % CONTROL == 0) {
            from.swap(to);
            levels(to, std::min(i + CONTROL, count - 1));
        }
        const float t = float(i) / RATE;
        const float f = freq(t);
        const float a = amp(t);
        const float k = float(i % CONTROL) / float(CONTROL);
        float sum = 0;
        if (a != 0) {
            // sin(n x) by the recurrence sin((n+1)x) = 2 cos(x) sin(nx) - sin((n-1)x): one sine
            // and one cosine a sample instead of one sine a harmonic.
            const double twoCos = 2 * std::cos(phase);
            // Starts the recurrence from sin(0) = 0 and sin(x), so its first step gives 2 cos(x)
            // sin(x), which is sin(2x).
            double previous = 0, current = std::sin(phase);
            for (int n = 1; n <= harmonics; ++n) {
                const float w = from[size_t(n)] + (to[size_t(n)] - from[size_t(n)]) * k;
                sum += w * float(current);
                const double next = twoCos * current - previous;
                previous = current;
                current = next;
            }
        }
        b[size_t(first + i)] += a * sum;
        // Summing the phase keeps the wave unbroken as `freq` moves. It advances through silent
        // samples too.
        phase += double(TWO_PI) * f / RATE;
        if (phase > 1e6) phase = std::fmod(phase, double(TWO_PI));
    }
}

namespace {
// Noise is drawn only from `start` on, so a seed gives the same run of values wherever the burst
// is placed.
Buffer ShapedNoise(size_t size, uint32_t seed, float start, float attack, float decay) {
    Buffer n(size, 0.0f);
    Noise noise(seed);
    for (size_t i = size_t(std::max(0, SampleAt(start))); i < n.size(); ++i)
        n[i] = noise.Next() * Strike(float(i) / RATE - start, attack, decay);
    return n;
}
} // namespace

void AddNoiseBurst(Buffer& b, uint32_t seed, float start, float attack, float decay, float level, float centre, float q) {
    Buffer n = ShapedNoise(b.size(), seed, start, attack, decay);
    BandPass(n, centre, q);
    // Scaling comes after the filter, which changes the peak by an amount that depends on `centre`
    // and `q`.
    Normalize(n, level);
    Mix(b, n, 0, 1);
}

void AddMuffledBurst(Buffer& b, uint32_t seed, float start, float attack, float decay, float level, float lowPass, int passes) {
    Buffer n = ShapedNoise(b.size(), seed, start, attack, decay);
    // Each pass takes off more of the highs and some level with them, which the scaling below
    // makes up.
    for (int p = 0; p < passes; ++p) LowPass(n, lowPass);
    Normalize(n, level);
    Mix(b, n, 0, 1);
}

// A bell curve, the same on both sides: one `width` from the centre gives about 0.37, two give
// about 0.02.
float Formant(float hz, float centre, float width) {
    const float d = (hz - centre) / width;
    return std::exp(-d * d);
}

} // namespace lurch::engine::audio::synth
