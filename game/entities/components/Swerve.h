#pragma once
// The swerve timers of one character, in seconds. Sides: 0 left, any other value right.
#include "engine/core/Codec.h"

namespace Lurchway::Components {

struct Swerve {
    float walkTimer = 0;   // time in Walk since the last walk request
    float walkTime = 0;    // straight walking before the swerve; drawn on entering Walk
    float walkTimeMin = 0; // kept for scenes; the draw range comes from the tuning values
    float walkTimeMax = 0;
    int walkDirection = 0;
    float runTimer = 0;    // time in Run since entering it; held at 0 while walking
    float runTime = 0;     // straight running before the swerve; drawn on entering Run
    float runTimeMin = 0;
    float runTimeMax = 0;
    int runDirection = 0;

    bool operator==(const Swerve&) const = default;
};

void Describe(lurch::engine::core::TypeBuilder<Swerve>& type);

} // namespace Lurchway::Components
