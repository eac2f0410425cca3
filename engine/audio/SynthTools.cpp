/*
 * Converts seconds to samples, generates noise, and shapes buffers in place with filters, fades
 * and level changes. A filter starts from zero state on each call, so nothing carries over from
 * one clip to the next. Strike and Gate touch no buffer: they give the gain for one moment in
 * time. Filtering or mixing after Normalize changes the peak again, so scaling to the final level
 * comes last.
 */
#include "engine/audio/SynthTools.h"

#include <algorithm>
#include <cmath>

namespace lurch::engine::audio::synth {

Buffer Silence(float seconds) { return Buffer(size_t(SampleAt(seconds)), 0.0f); }

int SampleAt(float seconds) { return int(std::lround(seconds * RATE)); }

// The state must not be zero, as xorshift would stay there; the constructor replaces a zero seed
// with 1. Each call advances the state, so the order of calls shapes the sound.
float Noise::Next() {
    // xorshift32
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return float(state) / 2147483648.0f - 1.0f;
}

void LowPass(Buffer& buffer, float cutoff) {
    const float a = 1.0f - std::exp(-TWO_PI * cutoff / RATE);
    float y = 0;
    for (float& x : buffer) {
        y += a * (x - y);
        x = y;
    }
}

void HighPass(Buffer& buffer, float cutoff) {
    // The copy is needed because LowPass overwrites its input.
    Buffer low = buffer;
    LowPass(low, cutoff);
    for (size_t i = 0; i < buffer.size(); ++i) buffer[i] -= low[i];
}

void BandPass(Buffer& buffer, float centre, float q) {
    // The constant-peak band-pass of the usual biquad cookbook.
    const float w = TWO_PI * centre / RATE;
    const float alpha = std::sin(w) / (2 * q);
    const float a0 = 1 + alpha;
    const float b0 = alpha / a0, b2 = -alpha / a0;
    const float a1 = -2 * std::cos(w) / a0, a2 = (1 - alpha) / a0;
    float x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    for (float& x : buffer) {
        const float y = b0 * x + b2 * x2 - a1 * y1 - a2 * y2;
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
        x = y;
    }
}

float Strike(float t, float attack, float decay) {
    if (t < 0) return 0;
    if (t < attack) return t / attack;
    return std::exp(-(t - attack) / decay);
}

// The attack is tested first, so attack plus release must fit within length, or the gain jumps
// where the attack ends.
float Gate(float t, float length, float attack, float release) {
    if (t <= 0 || t >= length) return 0;
    if (t < attack) return 0.5f - 0.5f * std::cos(TWO_PI * 0.5f * t / attack);
    if (t > length - release) return 0.5f - 0.5f * std::cos(TWO_PI * 0.5f * (length - t) / release);
    return 1;
}

void FadeEdges(Buffer& buffer, float in, float out) {
    const int n = int(buffer.size());
    if (n == 0) return;
    const int inCount = std::min(SampleAt(in), n);
    const int outCount = std::min(SampleAt(out), n);
    for (int i = 0; i < inCount; ++i) buffer[size_t(i)] *= 0.5f - 0.5f * std::cos(TWO_PI * 0.5f * float(i) / float(inCount));
    for (int i = 0; i < outCount; ++i)
        buffer[size_t(n - 1 - i)] *= 0.5f - 0.5f * std::cos(TWO_PI * 0.5f * float(i) / float(outCount));
    buffer.front() = 0;
    buffer.back() = 0;
}

void Normalize(Buffer& buffer, float peak) {
    float largest = 0;
    for (float x : buffer) largest = std::max(largest, std::abs(x));
    // A silent buffer stays as it is, which also avoids dividing by zero.
    if (largest <= 0) return;
    const float scale = peak / largest;
    for (float& x : buffer) x *= scale;
}

void Mix(Buffer& buffer, const Buffer& other, float start, float level) {
    const size_t first = size_t(std::max(0, SampleAt(start)));
    for (size_t i = 0; i < other.size() && first + i < buffer.size(); ++i) buffer[first + i] += level * other[i];
}

void MakeSeamless(Buffer& buffer, float crossfade) {
    // At most half the clip is blended, so head and tail cannot overlap. A clip of 52800 samples
    // with a 0.1 s crossfade blends 4800 and keeps 48000.
    const size_t fade = std::min(size_t(SampleAt(crossfade)), buffer.size() / 2);
    if (fade == 0) return;
    const size_t keep = buffer.size() - fade;
    // Equal-power blend: the tail fades out over the head as the head fades in.
    for (size_t i = 0; i < fade; ++i) {
        const float k = (float(i) + 0.5f) / float(fade);
        const float in = std::sin(0.25f * TWO_PI * k), out = std::cos(0.25f * TWO_PI * k);
        // At i = 0 this is almost purely buffer[keep], the sample that used to follow the new last
        // one, so the wrap carries on the old waveform.
        buffer[i] = buffer[i] * in + buffer[keep + i] * out;
    }
    buffer.resize(keep);
}

void StartAtZeroCrossing(Buffer& buffer) {
    size_t best = 0;
    float gentlest = INFINITY;
    for (size_t i = 1; i < buffer.size(); ++i)
        if ((buffer[i - 1] < 0) != (buffer[i] < 0)) {
            const float slope = std::abs(buffer[i] - buffer[i - 1]);
            if (slope < gentlest) gentlest = slope, best = std::abs(buffer[i]) < std::abs(buffer[i - 1]) ? i : i - 1;
        }
    // Rotating keeps the circular order, so a seamless loop stays seamless. Without a crossing,
    // best is 0 and nothing moves.
    std::rotate(buffer.begin(), buffer.begin() + std::ptrdiff_t(best), buffer.end());
}

} // namespace lurch::engine::audio::synth
