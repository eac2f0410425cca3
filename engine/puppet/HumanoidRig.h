#pragma once
// The runner's ragdoll, fitted to the animation's humanoid skeleton: eleven bodies, 75 kg.
//
//   body            bone             shape                        kg    joint to parent
//   hips            hips             box 0.30×0.26×0.20           14    (root)
//   chest           chest            box 0.34×0.41×0.24           18    cone 40/25, twist 20
//   head            head             sphere r 0.19                 6    cone 45/35, twist 50
//   left/rightUpperArm               capsule r 0.05, 0.32        3.5    cone 110/90, twist 60
//   left/rightLowerArm (with hand)   capsule r 0.05, 0.40        2.5    hinge, elbow 0..142
//   left/rightUpperLeg               capsule r 0.075, 0.455        8    cone 95/40, twist 25
//   left/rightLowerLeg (with foot)   capsule r 0.065, 0.45       4.5    hinge, knee 0..132
//
// Cone limits are swing forward/back, swing sideways, twist (± degrees). The spine and neck
// bones have no body: the chest spans spine to neck, the head hangs from the chest. The lower
// legs end on the soles, so the standing body touches the ground where the animation does.
// The arms are a little heavier than a real man's so the chest-to-arm mass ratio stays near
// 5:1, which the solver holds without stretching.
#include "engine/puppet/RagdollPlan.h"

namespace lurch::engine::puppet {

class HumanoidRig {
public:
    static constexpr const char* HIPS = "hips";
    static constexpr const char* CHEST = "chest"; // hazard triggers look for exactly this name
    static constexpr const char* HEAD = "head";
    static constexpr const char* LEFT_HAND_BODY = "leftLowerArm"; // the finish pulls him by it
    static constexpr float TOTAL_MASS = 75;

    static const RagdollPlan& Plan();
};

} // namespace lurch::engine::puppet
