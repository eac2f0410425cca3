#pragma once
// The chunky cartoon man: a big head on a short neck, a barrel chest, short legs and long
// arms. Metres, +Y up, +Z forward, +X to his right; at rest he stands with his soles on the
// model's origin and his arms hanging straight down.
//
// Bone axes (all rest rotations are identity), as the clips use them:
//  - legs and arms hang along -Y; a negative X rotation swings a thigh or an upper arm forward,
//    a positive one back. Knees bend with a positive X rotation (0..130 degrees), elbows with
//    a negative one (0..-140): both are hinges about X only.
//  - a positive Z rotation tilts a bone's tip towards -X (his left): raising the left arm
//    sideways is negative Z, the right arm positive Z.
//  - hips, spine and chest point up; a positive X rotation bends them forward.
#include <memory>

#include "engine/animation/Skeleton.h"

namespace lurch::engine::animation {

class HumanoidSkeleton {
public:
    static constexpr const char* HIPS = "hips";
    static constexpr const char* SPINE = "spine";
    static constexpr const char* CHEST = "chest";
    static constexpr const char* NECK = "neck";
    static constexpr const char* HEAD = "head";
    static constexpr const char* LEFT_UPPER_ARM = "leftUpperArm";
    static constexpr const char* LEFT_LOWER_ARM = "leftLowerArm";
    static constexpr const char* LEFT_HAND = "leftHand";
    static constexpr const char* RIGHT_UPPER_ARM = "rightUpperArm";
    static constexpr const char* RIGHT_LOWER_ARM = "rightLowerArm";
    static constexpr const char* RIGHT_HAND = "rightHand";
    static constexpr const char* LEFT_UPPER_LEG = "leftUpperLeg";
    static constexpr const char* LEFT_LOWER_LEG = "leftLowerLeg";
    static constexpr const char* LEFT_FOOT = "leftFoot";
    static constexpr const char* RIGHT_UPPER_LEG = "rightUpperLeg";
    static constexpr const char* RIGHT_LOWER_LEG = "rightLowerLeg";
    static constexpr const char* RIGHT_FOOT = "rightFoot";

    // Rest heights and lengths the clips are written against.
    static constexpr float HIPS_HEIGHT = 0.85f;
    static constexpr float HIP_WIDTH = 0.11f; // hip joint from the middle
    static constexpr float THIGH = 0.38f;
    static constexpr float SHIN = 0.36f;
    static constexpr float UPPER_ARM = 0.27f;
    static constexpr float FOREARM = 0.25f;

    static std::shared_ptr<const Skeleton> Build();
    // The same bones on a saddle: hips raised onto the seat of a bike whose frame, wheels and
    // crank are bones too ("bike", "frontWheel", "rearWheel", "crank"). The rider's hips sit
    // SEAT_HEIGHT above the origin, SEAT_BACK behind the crank.
    static std::shared_ptr<const Skeleton> BuildRider();
    static constexpr float SEAT_HEIGHT = 0.88f;
    static constexpr float SEAT_BACK = 0.20f;
    static constexpr float CRANK_HEIGHT = 0.30f;
    static constexpr float CRANK_RADIUS = 0.17f;
    static constexpr float WHEEL_RADIUS = 0.33f;

private:
    static void AddBody(Skeleton& s, const char* hipsParent, const core::Vec3& hipsPosition);
};

} // namespace lurch::engine::animation
