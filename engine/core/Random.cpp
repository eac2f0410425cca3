/*
 * Produces repeatable random numbers from four words of state. NextU32 advances that state, and
 * the ranged draws are built on it, so an added or removed draw shifts the results that follow.
 */
#include "engine/core/Random.h"

namespace lurch::engine::core {
namespace {
uint32_t Rotl(uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }

uint64_t SplitMix(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
} // namespace

void Random::Seed(uint64_t seed) {
    uint64_t a = SplitMix(seed), b = SplitMix(seed);
    state[0] = uint32_t(a);
    state[1] = uint32_t(a >> 32);
    state[2] = uint32_t(b);
    state[3] = uint32_t(b >> 32);
    // An all-zero state would produce zeros for ever.
    if ((state[0] | state[1] | state[2] | state[3]) == 0) state[0] = 1;
}

uint32_t Random::NextU32() {
    uint32_t result = Rotl(state[1] * 5, 7) * 9;
    uint32_t t = state[1] << 9;
    state[2] ^= state[0];
    state[3] ^= state[1];
    state[1] ^= state[2];
    state[0] ^= state[3];
    state[2] ^= t;
    state[3] = Rotl(state[3], 11);
    return result;
}

int Random::Range(int min, int max) {
    if (max <= min) return min;
    // Widened first, because max - min can overflow an int.
    uint64_t span = uint64_t(int64_t(max) - int64_t(min));
    // Rejection keeps every value equally likely.
    uint64_t limit = (uint64_t(1) << 32) - ((uint64_t(1) << 32) % span);
    // For a span of 6, the limit is 4294967292: the top four draws are repeated, since they would
    // favour 0 to 3.
    uint64_t draw;
    do draw = NextU32();
    while (draw >= limit);
    return int(int64_t(min) + int64_t(draw % span));
}

float Random::Value01() {
    // 2^24 + 1 evenly spaced values from 0 to 1 inclusive.
    return float(Range(0, (1 << 24) + 1)) / float(1 << 24);
}

float Random::Range(float min, float max) { return min + (max - min) * Value01(); }

// Draws points in the enclosing cube until one falls in the sphere, about 52% of tries, so the
// number of draws varies.
Vec3 Random::InsideUnitSphere() {
    for (;;) {
        Vec3 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        if (glm::dot(p, p) <= 1.0f) return p;
    }
}

Random& Random::Global() {
    static Random global(1);
    return global;
}

} // namespace lurch::engine::core
