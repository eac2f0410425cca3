#include "engine/puppet/HumanoidRig.h"

#include "engine/animation/HumanoidSkeleton.h"

namespace lurch::engine::puppet {

using animation::HumanoidSkeleton;
using core::Vec3;

namespace {

// Limbs swing fast (a running foot changes speed by 80 m/s² and more): only the hips' pin is
// capped low enough for a shove to beat it.
MuscleGains Gains(float pin, float muscle, float torque, float maxPinAcceleration = 100) {
    MuscleGains g;
    g.pinFrequency = pin;
    g.muscleFrequency = muscle;
    g.maxMuscleTorque = torque;
    g.maxPinAcceleration = maxPinAcceleration;
    return g;
}

RagdollBodyPlan Body(const char* name, const char* bone, int parent, RagdollShape shape, Vec3 size, Vec3 center, float mass) {
    RagdollBodyPlan b;
    b.name = name;
    b.bone = bone;
    b.parent = parent;
    b.shape = shape;
    b.size = size;
    b.center = center;
    b.mass = mass;
    return b;
}

RagdollBodyPlan Cone(RagdollBodyPlan b, Vec3 axis, Vec3 limits, MuscleGains gains) {
    b.joint = RagdollJointKind::ConeTwist;
    b.jointAxis = axis;
    b.jointSecondary = Vec3(0, 0, 1);
    b.limits = limits;
    b.gains = gains;
    return b;
}

// Hinges turn about X. The joint measures the parent's turn relative to the body: an elbow that
// bends (the forearm turning negatively about X) reads positive, a bending knee negative.
RagdollBodyPlan Hinge(RagdollBodyPlan b, float min, float max, MuscleGains gains) {
    b.joint = RagdollJointKind::Hinge;
    b.jointAxis = Vec3(1, 0, 0);
    b.limits = Vec3(min, max, 0);
    b.gains = gains;
    return b;
}

RagdollPlan Build() {
    using H = HumanoidSkeleton;
    RagdollPlan s;
    const Vec3 up(0, 1, 0), down(0, -1, 0);
    MuscleGains hipsGains = Gains(25, 0, 0, 30);
    s.bodies.push_back(Body(H::HIPS, H::HIPS, -1, RagdollShape::Box, {0.30f, 0.26f, 0.20f}, {0, 0.04f, 0}, 14));
    s.bodies.back().gains = hipsGains;
    s.bodies.push_back(Cone(Body(H::CHEST, H::CHEST, 0, RagdollShape::Box, {0.34f, 0.41f, 0.24f}, {0, 0.055f, 0}, 18), up,
                            {40, 25, 20}, Gains(20, 25, 200, 40)));
    s.bodies.push_back(Cone(Body(H::HEAD, H::HEAD, 1, RagdollShape::Sphere, {0.19f, 0, 0}, {0, 0.15f, 0.02f}, 6), up,
                            {45, 35, 50}, Gains(15, 20, 50, 60)));
    const float upperArm = H::UPPER_ARM, forearm = H::FOREARM + 0.10f; // the hand is part of the forearm
    const float thigh = H::THIGH, shin = H::SHIN + 0.06f;              // ... and the foot of the shin
    for (const char* side : {"left", "right"}) {
        const bool left = side[0] == 'l';
        const int upper = int(s.bodies.size());
        s.bodies.push_back(Cone(Body(left ? H::LEFT_UPPER_ARM : H::RIGHT_UPPER_ARM, left ? H::LEFT_UPPER_ARM : H::RIGHT_UPPER_ARM, 1,
                                     RagdollShape::Capsule, {0.05f, upperArm + 0.05f, 0}, {0, -upperArm / 2, 0}, 3.5f),
                                down, {110, 90, 60}, Gains(25, 30, 100)));
        s.bodies.push_back(Hinge(Body(left ? H::LEFT_LOWER_ARM : H::RIGHT_LOWER_ARM, left ? H::LEFT_LOWER_ARM : H::RIGHT_LOWER_ARM,
                                      upper, RagdollShape::Capsule, {0.05f, forearm + 0.05f, 0}, {0, -forearm / 2, 0}, 2.5f),
                                 -3, 142, Gains(25, 25, 60)));
    }
    for (const char* side : {"left", "right"}) {
        const bool left = side[0] == 'l';
        const int upper = int(s.bodies.size());
        s.bodies.push_back(Cone(Body(left ? H::LEFT_UPPER_LEG : H::RIGHT_UPPER_LEG, left ? H::LEFT_UPPER_LEG : H::RIGHT_UPPER_LEG, 0,
                                     RagdollShape::Capsule, {0.075f, thigh + 0.075f, 0}, {0, -thigh / 2, 0}, 8),
                                down, {95, 40, 25}, Gains(18, 25, 200)));
        // From a little above the knee down to the sole.
        s.bodies.push_back(Hinge(Body(left ? H::LEFT_LOWER_LEG : H::RIGHT_LOWER_LEG, left ? H::LEFT_LOWER_LEG : H::RIGHT_LOWER_LEG,
                                      upper, RagdollShape::Capsule, {0.065f, shin + 0.03f, 0}, {0, 0.03f - (shin + 0.03f) / 2, 0},
                                      4.5f),
                                 -132, 3, Gains(15, 25, 150)));
    }
    // Parts that hang side by side: a touch between them is noise, not a hit.
    s.ignoredPairs = {{H::LEFT_UPPER_LEG, H::RIGHT_UPPER_LEG},   {H::LEFT_LOWER_LEG, H::RIGHT_LOWER_LEG},
                      {H::LEFT_UPPER_LEG, H::RIGHT_LOWER_LEG},   {H::RIGHT_UPPER_LEG, H::LEFT_LOWER_LEG},
                      {H::LEFT_UPPER_ARM, H::HIPS},              {H::RIGHT_UPPER_ARM, H::HIPS},
                      {H::LEFT_LOWER_ARM, H::HIPS},              {H::RIGHT_LOWER_ARM, H::HIPS},
                      {H::LEFT_LOWER_ARM, H::CHEST},             {H::RIGHT_LOWER_ARM, H::CHEST},
                      {H::LEFT_LOWER_ARM, H::LEFT_UPPER_LEG},    {H::RIGHT_LOWER_ARM, H::RIGHT_UPPER_LEG}};
    s.propHolderBody = H::HEAD;
    s.propHolderPosition = Vec3(0, 0.34f, 0.02f);
    return s;
}

} // namespace

const RagdollPlan& HumanoidRig::Plan() {
    static const RagdollPlan plan = Build();
    return plan;
}

} // namespace lurch::engine::puppet
