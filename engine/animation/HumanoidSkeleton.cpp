/*
 * Assembles the bone hierarchy for the walking man and for the cyclist. AddBody holds the shared
 * body and takes only the parent and position of the hips, so both skeletons have the same body
 * bone names and proportions.
 */
#include "engine/animation/HumanoidSkeleton.h"

namespace lurch::engine::animation {

using core::Vec3;
using H = HumanoidSkeleton;

// Positions are relative to the parent, and parents are added before their children. On foot the
// ankle ends up at 0.85 - 0.05 - 0.38 - 0.36 = 0.06 m, which leaves that height for the foot below
// it.
void HumanoidSkeleton::AddBody(Skeleton& s, const char* hipsParent, const Vec3& hipsPosition) {
    s.AddBone(HIPS, hipsParent, hipsPosition);
    s.AddBone(SPINE, HIPS, {0, 0.12f, 0});
    s.AddBone(CHEST, SPINE, {0, 0.17f, 0.01f});
    s.AddBone(NECK, CHEST, {0, 0.24f, 0.01f});
    s.AddBone(HEAD, NECK, {0, 0.09f, 0.01f}); // the head's pivot; the big head sits above it
    s.AddBone(LEFT_UPPER_ARM, CHEST, {-0.23f, 0.19f, 0});
    s.AddBone(LEFT_LOWER_ARM, LEFT_UPPER_ARM, {0, -UPPER_ARM, 0});
    s.AddBone(LEFT_HAND, LEFT_LOWER_ARM, {0, -FOREARM, 0});
    s.AddBone(RIGHT_UPPER_ARM, CHEST, {0.23f, 0.19f, 0});
    s.AddBone(RIGHT_LOWER_ARM, RIGHT_UPPER_ARM, {0, -UPPER_ARM, 0});
    s.AddBone(RIGHT_HAND, RIGHT_LOWER_ARM, {0, -FOREARM, 0});
    s.AddBone(LEFT_UPPER_LEG, HIPS, {-HIP_WIDTH, -0.05f, 0});
    s.AddBone(LEFT_LOWER_LEG, LEFT_UPPER_LEG, {0, -THIGH, 0});
    s.AddBone(LEFT_FOOT, LEFT_LOWER_LEG, {0, -SHIN, 0});
    s.AddBone(RIGHT_UPPER_LEG, HIPS, {HIP_WIDTH, -0.05f, 0});
    s.AddBone(RIGHT_LOWER_LEG, RIGHT_UPPER_LEG, {0, -THIGH, 0});
    s.AddBone(RIGHT_FOOT, RIGHT_LOWER_LEG, {0, -SHIN, 0});
}

std::shared_ptr<const Skeleton> HumanoidSkeleton::Build() {
    auto s = std::make_shared<Skeleton>("humanoid");
    AddBody(*s, "", {0, HIPS_HEIGHT, 0});
    return s;
}

std::shared_ptr<const Skeleton> HumanoidSkeleton::BuildRider() {
    auto s = std::make_shared<Skeleton>("cyclist");
    // The bike has to exist before AddBody hangs the hips on it. Seen from the side, the far point
    // of the crank circle is about 0.737 m from the hip joint, just inside the 0.74 m leg.
    s->AddBone("bike", "", {0, 0, 0});
    s->AddBone("frontWheel", "bike", {0, WHEEL_RADIUS, 0.55f});
    s->AddBone("rearWheel", "bike", {0, WHEEL_RADIUS, -0.5f});
    s->AddBone("crank", "bike", {0, CRANK_HEIGHT, 0});
    AddBody(*s, "bike", {0, SEAT_HEIGHT, -SEAT_BACK});
    return s;
}

} // namespace lurch::engine::animation
