#pragma once
// What the game may change on a muscle while it plays: its shares of the pin and of the joint
// drive, and the pin ranges used while walking and running. A range (a, b) is the pin share at
// the slow and the fast end of that gait; the puppet picks a point in it from the animated
// character's speed (Puppet::GaitPin).
#include "engine/core/Math.h"
#include "engine/core/Reflect.h"

namespace lurch::engine::puppet {

struct MuscleProps {
    float pinWeight = 1;    // 0..1: how hard the body is pulled to its animated place
    float muscleWeight = 1; // 0..1: how hard the joint turns it to its animated angle
    core::Vec2 pinWeightWhenWalk{1, 1};
    core::Vec2 pinWeightWhenRun{1, 1};
};
void Describe(core::TypeBuilder<MuscleProps>& type);

} // namespace lurch::engine::puppet
