#pragma once
// Keeps both feet planted where they stand at rest while the hips move above them: the thigh,
// knee and foot angles that reach the rest foot spots (two-bone reach, knees forward).
#include "engine/animation/ClipBuilder.h"

namespace lurch::engine::animation {

class HumanoidLegs {
public:
    // The hips' offset from rest (metres), roll (Z) and forward bend (X) in degrees, as the
    // clip gives them to the hips bone.
    struct Hips {
        ClipBuilder::Wave x, y, z, roll, pitch;
    };
    static void Plant(ClipBuilder& builder, const Hips& hips);
};

} // namespace lurch::engine::animation
