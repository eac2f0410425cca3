#pragma once
// The runner of the current race nearest to a point, for the street's sounds that answer the
// runners (a horn, a bell). No race, no runners: nothing is near.
#include <optional>

#include "engine/core/Math.h"

namespace lurch::game::audio {

struct RunnerNearby {
    float distance = 0;
    engine::core::Vec3 direction{0.0f}; // from the point to the runner, unit length
};

// The nearest runner within `range` of `from` whose direction lies within `coneDegrees` of
// `heading` (no heading, or a zero one: any direction).
std::optional<RunnerNearby> FindNearestRunner(const engine::core::Vec3& from, float range,
                                              const engine::core::Vec3& heading = engine::core::Vec3(0.0f),
                                              float coneDegrees = 180);

} // namespace lurch::game::audio
