#pragma once
// Small shapes that procedural clips are written with. `p` is the clip's normalised time
// (0..1); whole numbers of cycles keep a looping clip seamless.
#include <algorithm>
#include <cmath>

namespace lurch::engine::animation {

class Waves {
public:
    static constexpr float TAU = 6.2831853071795864f;

    static float Sin(float p, float cycles, float phaseTurns = 0) { return std::sin(TAU * (cycles * p + phaseTurns)); }
    static float Cos(float p, float cycles, float phaseTurns = 0) { return std::cos(TAU * (cycles * p + phaseTurns)); }
    // The positive half of a sine: a push once per cycle.
    static float HalfSin(float p, float cycles, float phaseTurns = 0) { return std::max(0.0f, Sin(p, cycles, phaseTurns)); }
    // 0 outside [start, end], rising smoothly to 1 in the middle.
    static float Window(float p, float start, float end) {
        if (p <= start || p >= end) return 0;
        const float s = std::sin(TAU * 0.5f * (p - start) / (end - start));
        return s * s;
    }
    // A short jolt centred on `at`, `width` wide (in normalised time).
    static float Spike(float p, float at, float width) {
        const float d = (p - at) / width;
        return std::exp(-d * d);
    }
    // The area under Window from 0 to p.
    static float WindowArea(float p, float start, float end) {
        const float q = std::clamp(p, start, end) - start, w = end - start;
        return q / 2 - w / (2 * TAU) * std::sin(TAU * q / w);
    }
    // 0 before `start`, 1 after `end`, smooth between.
    static float Ramp(float p, float start, float end) {
        const float s = std::clamp((p - start) / (end - start), 0.0f, 1.0f);
        return s * s * (3 - 2 * s);
    }
};

} // namespace lurch::engine::animation
