#pragma once
#include <cmath>
#include <cstddef>

namespace lurch::engine::audio::synth {

template <class Env>
void AddSweep(Buffer& buffer, float start, float seconds, float from, float to, float glide, float level, Env envelope) {
    const int first = SampleAt(start);
    const int count = SampleAt(seconds);
    double phase = 0;
    for (int i = 0; i < count && first + i < int(buffer.size()); ++i) {
        const float t = float(i) / RATE;
        const float k = glide > 0 ? std::min(t / glide, 1.0f) : 1.0f;
        const float freq = from == to || k >= 1 ? to : from * std::pow(to / from, k);
        buffer[size_t(first + i)] += level * envelope(t) * float(std::sin(phase));
        phase += TWO_PI * freq / RATE;
    }
}

template <class Filter> void FilterLoop(Buffer& buffer, Filter filter) {
    const size_t n = buffer.size();
    Buffer twice(buffer);
    twice.insert(twice.end(), buffer.begin(), buffer.end());
    filter(twice);
    buffer.assign(twice.begin() + std::ptrdiff_t(n), twice.end());
}

} // namespace lurch::engine::audio::synth
