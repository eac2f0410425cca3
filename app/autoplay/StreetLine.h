#pragma once
// The street as a runner's player reads it: a middle line running away from the start, the
// road's half width, and where a runner is along it and across it. A street laid out by a
// `StreetLayout` runs along that object's +Z; a scene without one is taken to run along +Z
// through x = 0 with a road 8 m wide.
#include "engine/core/Math.h"

namespace lurch::engine::core {
class Runtime;
}

namespace lurch::app::autoplay {

struct StreetLine {
    engine::core::Vec3 origin{0};
    engine::core::Vec3 direction{0, 0, 1}; // level, unit length
    float halfWidth = 4;                   // of the road, kerb to middle

    static StreetLine Find(const engine::core::Runtime& runtime);

    // Level, unit length: to the right of a runner going along the street.
    engine::core::Vec3 Right() const { return {direction.z, 0, -direction.x}; }
    // Metres along the street from its origin.
    float Along(const engine::core::Vec3& position) const;
    // Metres right of the middle line (negative: left).
    float Across(const engine::core::Vec3& position) const;
    // The point `across` metres right of the middle, `ahead` metres further along than `position`.
    engine::core::Vec3 AheadOf(const engine::core::Vec3& position, float ahead, float across = 0) const;
};

} // namespace lurch::app::autoplay
