/*
 * Builds the looping idle clips by handing a ClipBuilder curves over the clip's phase p.
 * CirclingBody and DanglingArms lay down the base motion that Sway and Hiccup share, while Teeter
 * writes its own. Hip motion is kept in one Hips set that goes both to the hips bone and to
 * HumanoidLegs::Plant, so the legs can undo what the hips do. The waves use whole cycle counts,
 * which makes the curves meet at the loop seam.
 */
#include "engine/animation/HumanoidIdleClips.h"

#include "engine/animation/HumanoidLegs.h"
#include "engine/animation/HumanoidSkeleton.h"
#include "engine/animation/Waves.h"

namespace lurch::engine::animation {

namespace {

using H = HumanoidSkeleton;
using W = Waves;

// Loose arms hanging from the shoulders, swinging a little behind the body's motion.
void DanglingArms(ClipBuilder& b, float swing, float phase) {
    b.Rotate(H::LEFT_UPPER_ARM, Axis::X, [=](float p) { return 3 + swing * W::Sin(p, 1, phase + 0.1f); });
    b.Rotate(H::RIGHT_UPPER_ARM, Axis::X, [=](float p) { return 3 + swing * W::Sin(p, 1, phase + 0.15f); });
    // Both arms take the same cosine with the same sign, so they drift to one side together. With
    // a swing of 7 the left runs from -11.2 to -2.8 degrees and the right from 2.8 to 11.2; a
    // swing above about 11.6 would tip them inwards past the vertical.
    b.Rotate(H::LEFT_UPPER_ARM, Axis::Z, [=](float p) { return -7 - 0.6f * swing * W::Cos(p, 1, phase); });
    b.Rotate(H::RIGHT_UPPER_ARM, Axis::Z, [=](float p) { return 7 - 0.6f * swing * W::Cos(p, 1, phase); });
    b.Rotate(H::LEFT_LOWER_ARM, Axis::X, [=](float p) { return -12 - 4 * W::Sin(p, 2, phase); });
    b.Rotate(H::RIGHT_LOWER_ARM, Axis::X, [=](float p) { return -14 - 4 * W::Sin(p, 2, phase + 0.3f); });
}

// A body circling over its feet: the hips lead, chest and head follow late and loose.
void CirclingBody(ClipBuilder& b, float radius, float roll, float headLoll) {
    HumanoidLegs::Hips hips;
    hips.x = [=](float p) { return radius * W::Sin(p, 1); };
    hips.z = [=](float p) { return 0.7f * radius * W::Cos(p, 1); };
    // The hips ride 2 to 4 cm below rest, which keeps the knees bent and gives the legs slack to
    // reach feet that are off to one side.
    hips.y = [=](float p) { return -0.03f - 0.01f * W::Sin(p, 2); };
    hips.roll = [=](float p) { return -roll * W::Sin(p, 1); };
    hips.pitch = [](float) { return 2.0f; };
    // The bone must get the same waves as Plant: a hip motion added only here would drag the feet
    // along.
    b.Offset(H::HIPS, Axis::X, hips.x);
    b.Offset(H::HIPS, Axis::Z, hips.z);
    b.Offset(H::HIPS, Axis::Y, hips.y);
    b.Rotate(H::HIPS, Axis::Z, hips.roll);
    b.Rotate(H::HIPS, Axis::X, hips.pitch);
    HumanoidLegs::Plant(b, hips);
    // Spine and chest roll against the hips: 1.5 + 1.2 - 1 leaves up to about 1.7 times roll at
    // the chest, a little less because the phases differ.
    b.Rotate(H::SPINE, Axis::Z, [=](float p) { return 1.5f * roll * W::Sin(p, 1, 0.05f); });
    b.Rotate(H::CHEST, Axis::Z, [=](float p) { return 1.2f * roll * W::Sin(p, 1, 0.12f); });
    b.Rotate(H::SPINE, Axis::X, [=](float p) { return 3 - 3 * W::Cos(p, 1, 0.05f); });
    b.Rotate(H::CHEST, Axis::X, [=](float p) { return 2 - 3 * W::Cos(p, 1, 0.1f); });
    b.Rotate(H::HEAD, Axis::Z, [=](float p) { return headLoll * W::Sin(p, 1, 0.25f); });
    b.Rotate(H::HEAD, Axis::X, [=](float p) { return 6 + 4 * W::Sin(p, 2, 0.1f); });
    b.Rotate(H::HEAD, Axis::Y, [=](float p) { return 8 * W::Sin(p, 1, 0.4f); });
}

} // namespace

std::shared_ptr<const AnimationClip> HumanoidIdleClips::Sway() {
    ClipBuilder b("IdleSway", 3.0f, true);
    CirclingBody(b, 0.045f, 4, 9);
    DanglingArms(b, 7, 0.2f);
    // One full sine averages to zero over the loop, so no heading builds up from pass to pass.
    b.RootYawRate([](float p) { return 5 * W::Sin(p, 1); });
    return b.Build();
}

std::shared_ptr<const AnimationClip> HumanoidIdleClips::Teeter() {
    ClipBuilder b("IdleTeeter", 4.0f, true);
    // The roll wave stays unset, which the leg solver reads as zero.
    HumanoidLegs::Hips hips;
    hips.z = [](float p) { return 0.06f * W::Sin(p, 1); };
    hips.x = [](float p) { return 0.015f * W::Sin(p, 2); };
    // Even if the forward, sideways and height extremes met, a leg would need about 0.728 m of its
    // 0.74 m, so the feet stay within reach.
    hips.y = [](float p) { return -0.025f + 0.01f * W::Cos(p, 2); };
    hips.pitch = [](float p) { return 3 + 4 * W::Sin(p, 1, -0.05f); };
    b.Offset(H::HIPS, Axis::Z, hips.z);
    b.Offset(H::HIPS, Axis::X, hips.x);
    b.Offset(H::HIPS, Axis::Y, hips.y);
    b.Rotate(H::HIPS, Axis::X, hips.pitch);
    HumanoidLegs::Plant(b, hips);
    // The torso rocks behind the hips, so at the front of each rock he nearly goes over.
    b.Rotate(H::SPINE, Axis::X, [](float p) { return 6 * W::Sin(p, 1, -0.08f); });
    b.Rotate(H::CHEST, Axis::X, [](float p) { return 5 * W::Sin(p, 1, -0.12f); });
    b.Rotate(H::HEAD, Axis::X, [](float p) { return 4 - 8 * W::Sin(p, 1, -0.15f); });
    b.Rotate(H::HEAD, Axis::Z, [](float p) { return 7 * W::Sin(p, 1, 0.3f); });
    // Flapping for balance around the front of the rock.
    auto flap = [](float p) { return W::Window(p, 0.12f, 0.45f); };
    // Where flap is 1 the left arm beats between 43 and 83 degrees out; where it is 0 the arm
    // rests at 8. The right arm's beat is shifted by half a cycle, so the two work in opposition.
    b.Rotate(H::LEFT_UPPER_ARM, Axis::Z, [=](float p) { return -8 - flap(p) * (55 + 20 * W::Sin(p, 9)); });
    b.Rotate(H::RIGHT_UPPER_ARM, Axis::Z, [=](float p) { return 8 + flap(p) * (55 + 20 * W::Sin(p, 9, 0.5f)); });
    b.Rotate(H::LEFT_UPPER_ARM, Axis::X, [=](float p) { return 2 - flap(p) * (25 + 15 * W::Sin(p, 9, 0.25f)); });
    b.Rotate(H::RIGHT_UPPER_ARM, Axis::X, [=](float p) { return 2 - flap(p) * (25 + 15 * W::Sin(p, 9, 0.75f)); });
    b.Rotate(H::LEFT_LOWER_ARM, Axis::X, [=](float p) { return -12 - 25 * flap(p); });
    b.Rotate(H::RIGHT_LOWER_ARM, Axis::X, [=](float p) { return -12 - 25 * flap(p); });
    b.RootYawRate([](float p) { return 4 * W::Sin(p, 1, 0.3f); });
    return b.Build();
}

std::shared_ptr<const AnimationClip> HumanoidIdleClips::Hiccup() {
    ClipBuilder b("IdleHiccup", 3.5f, true, 96);
    CirclingBody(b, 0.03f, 3, 6);
    DanglingArms(b, 5, 0.6f);
    // The hiccups fall at 1.05 s and 2.52 s of the 3.5 s clip, so across the loop the gaps
    // alternate between 1.47 s and 2.03 s instead of ticking evenly.
    auto hic = [](float p) { return W::Spike(p, 0.3f, 0.025f) + W::Spike(p, 0.72f, 0.025f); };
    // The jolts go to bones that already have base curves from the two helpers. They begin at the
    // chest and leave the hips alone, so the planted legs still fit.
    b.Rotate(H::CHEST, Axis::X, [=](float p) { return -9 * hic(p); });
    b.Rotate(H::HEAD, Axis::X, [=](float p) { return -14 * hic(p); });
    b.Rotate(H::LEFT_UPPER_ARM, Axis::Z, [=](float p) { return -10 * hic(p); });
    b.Rotate(H::RIGHT_UPPER_ARM, Axis::Z, [=](float p) { return 10 * hic(p); });
    b.Rotate(H::LEFT_LOWER_ARM, Axis::X, [=](float p) { return -15 * hic(p); });
    b.Rotate(H::RIGHT_LOWER_ARM, Axis::X, [=](float p) { return -15 * hic(p); });
    b.Offset(H::CHEST, Axis::Y, [=](float p) { return 0.015f * hic(p); });
    b.RootYawRate([](float p) { return 3 * W::Sin(p, 1, 0.6f); });
    return b.Build();
}

// The position in the list is the variant's number, so reordering it changes which clip a given
// value picks.
std::vector<std::shared_ptr<const AnimationClip>> HumanoidIdleClips::All() { return {Sway(), Teeter(), Hiccup()}; }

} // namespace lurch::engine::animation
