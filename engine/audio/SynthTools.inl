#pragma once
#include <cmath>

namespace lurch::engine::audio::synth {

template <class Env>
void AddSweep(Buffer& buffer, float start, float seconds, float from, float to, float glide, float level, Env envelope) {
    const int first = SampleAt(start);
    const int count = SampleAt(seconds);
    double phase = 0;
    for (int i = 0; i < count && first + i < int(buffer.size()); ++i) {
        const float t = float(i) / RATE;
        const float k = glide > 0 ? std::min(t / glide, 1.0f) : 1.0f;
        const float freq = from * std::pow(to / from, k);
        buffer[size_t(first + i)] += level * envelope(t) * float(std::sin(phase));
        phase += TWO_PI * freq / RATE;
    }
}

} // namespace lurch::engine::audio::synth
