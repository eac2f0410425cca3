#pragma once
// Layer weights move by a rate per second and never leave [0, 1].
#include <algorithm>

namespace lurch::game::entities::systems {

inline void Raise(float& weight, float ratePerSecond, float dt) {
    weight = std::clamp(weight + ratePerSecond * dt, 0.0f, 1.0f);
}

inline void Lower(float& weight, float ratePerSecond, float dt) {
    weight = std::clamp(weight - ratePerSecond * dt, 0.0f, 1.0f);
}

} // namespace lurch::game::entities::systems
