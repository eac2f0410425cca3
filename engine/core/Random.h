#pragma once
// Seeded random numbers with the game's rules: integer draws in [min, max) (max excluded),
// float draws in [min, max] (both ends included). The generator is our own (xoshiro128**),
// so a seed gives the same sequence on every machine and standard library.
#include <cstdint>

#include "engine/core/Math.h"

namespace lurch::engine::core {

class Random {
public:
    explicit Random(uint64_t seed = 1) { Seed(seed); }
    void Seed(uint64_t seed);

    uint32_t NextU32();
    // Uniform in [min, max); returns min when max <= min.
    int Range(int min, int max);
    // Uniform in [min, max], both ends reachable.
    float Range(float min, float max);
    // Uniform in [0, 1].
    float Value01();
    Vec3 InsideUnitSphere();
    // 0 left, 1 right.
    int Side() { return Range(0, 2); }

    // The process-wide generator that gameplay code draws from.
    static Random& Global();

private:
    uint32_t state[4];
};

} // namespace lurch::engine::core
