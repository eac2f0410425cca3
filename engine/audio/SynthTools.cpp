#include "engine/audio/SynthTools.h"

#include <algorithm>
#include <cmath>

namespace lurch::engine::audio::synth {

Buffer Silence(float seconds) { return Buffer(size_t(SampleAt(seconds)), 0.0f); }

int SampleAt(float seconds) { return int(std::lround(seconds * RATE)); }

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
    Buffer low = buffer;
    LowPass(low, cutoff);
    for (size_t i = 0; i < buffer.size(); ++i) buffer[i] -= low[i];
}

float Strike(float t, float attack, float decay) {
    if (t < 0) return 0;
    if (t < attack) return t / attack;
    return std::exp(-(t - attack) / decay);
}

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
    if (largest <= 0) return;
    const float scale = peak / largest;
    for (float& x : buffer) x *= scale;
}

} // namespace lurch::engine::audio::synth
