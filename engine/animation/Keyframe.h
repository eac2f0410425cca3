#pragma once

namespace lurch::engine::animation {

// One key of a curve. Tangents are slopes (value per unit of time) leaving the key towards
// the previous key (in) and the next one (out); an infinite tangent holds the value as a step.
struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;
    float outTangent = 0;
};

} // namespace lurch::engine::animation
