#pragma once
// One body of a ragdoll description: which bone it follows, its collider, mass and joint, and
// how stiff its muscle is. Sizes are in the bone's frame (the body's object sits on the bone).
#include <string>

#include "engine/core/Math.h"
#include "engine/puppet/MuscleGains.h"

namespace lurch::engine::puppet {

enum class RagdollShape { Box, Sphere, Capsule };
enum class RagdollJointKind { None, ConeTwist, Hinge };

struct RagdollBodyPlan {
    std::string name;   // of the body's object and its muscle
    std::string bone;   // the animated bone it follows
    int parent = -1;    // index of the body it hangs from
    RagdollShape shape = RagdollShape::Capsule;
    core::Vec3 size{0.1f};   // box: edges; sphere: x is the radius; capsule: x radius, y height
    int axis = 1;            // capsule: 0 X, 1 Y, 2 Z
    core::Vec3 center{0};
    float mass = 1;
    RagdollJointKind joint = RagdollJointKind::None;
    core::Vec3 jointAxis{1, 0, 0};      // cone: the twist axis; hinge: the axis it turns about
    core::Vec3 jointSecondary{0, 0, 1}; // cone: the second swing axis
    // Cone: swing about the frame's Z, swing about its Y, twist (±degrees). Hinge: min, max, unused.
    core::Vec3 limits{0};
    MuscleGains gains;
};

} // namespace lurch::engine::puppet
