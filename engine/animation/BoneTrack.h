#pragma once
#include <array>
#include <optional>
#include <string>

#include "engine/animation/Curve.h"

namespace lurch::engine::animation {

// What a clip does to one bone: its rotation on top of the rest pose as Euler degrees per
// axis (applied Z, then X, then Y, like every angle in the engine), and an offset added to
// its rest position. Axes without a curve stay at rest.
struct BoneTrack {
    std::string bone;
    std::array<std::optional<Curve>, 3> rotation;
    std::array<std::optional<Curve>, 3> offset;
};

} // namespace lurch::engine::animation
