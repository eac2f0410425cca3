#pragma once
// The rotation that turns +Z along a direction, keeping world up as near up as it can. None for
// a zero direction, so the walker keeps its facing; a direction straight up or down pitches
// over world forward instead of failing.
#include <cmath>
#include <optional>

#include "engine/core/Math.h"

namespace lurch::game::hazards {

inline std::optional<engine::core::Quat> LookRotation(const engine::core::Vec3& direction) {
    const float length = glm::length(direction);
    if (!(length > 1e-6f)) return std::nullopt;
    const engine::core::Vec3 forward = direction / length;
    const bool vertical = std::abs(forward.y) > 0.9999f;
    return glm::quatLookAtLH(forward, vertical ? engine::core::Vec3(0, 0, 1) : engine::core::Vec3(0, 1, 0));
}

} // namespace lurch::game::hazards
