/*
 * Builds the chicken's skeleton, its three looping clips and the controller that switches between
 * them. Each clip hands a ClipBuilder functions of p, the normalised time that runs from 0 to 1
 * over one pass. Clips and skeleton are tied together only by bone names, so renaming a bone means
 * changing it in both.
 */
#include "engine/animation/ChickenRig.h"

#include "engine/animation/ClipBuilder.h"
#include "engine/animation/Waves.h"
#include "engine/core/Log.h"

namespace lurch::engine::animation {

namespace {
using W = Waves;
} // namespace

// Positions are relative to the parent named in the second argument, with the left side at
// negative X. At rest a foot sits at 0.22 - 0.06 - 0.13 = 0.03 above the model's origin, so
// changing a leg's length means adjusting the body's height too.
std::shared_ptr<const Skeleton> ChickenRig::BuildSkeleton() {
    auto s = std::make_shared<Skeleton>("chicken");
    s->AddBone("body", "", {0, 0.22f, 0});
    s->AddBone("neck", "body", {0, 0.06f, 0.07f});
    s->AddBone("head", "neck", {0, 0.07f, 0.02f});
    s->AddBone("tail", "body", {0, 0.04f, -0.09f});
    s->AddBone("leftWing", "body", {-0.07f, 0.03f, 0});
    s->AddBone("rightWing", "body", {0.07f, 0.03f, 0});
    s->AddBone("leftLeg", "body", {-0.035f, -0.06f, 0});
    s->AddBone("leftFoot", "leftLeg", {0, -0.13f, 0});
    s->AddBone("rightLeg", "body", {0.035f, -0.06f, 0});
    s->AddBone("rightFoot", "rightLeg", {0, -0.13f, 0});
    return s;
}

std::shared_ptr<const AnimationClip> ChickenRig::Idle() {
    // Twice the default number of samples, for the sake of the quick moves. Keys fall 2.4 / 96 =
    // 0.025 seconds apart, so the head's snap between 0.3 and 0.36 of the pass still spans nearly
    // six intervals.
    ClipBuilder b("ChickenIdle", 2.4f, true, 96);
    // The head snaps between views instead of turning smoothly.
    b.Rotate("head", Axis::Y, ClipBuilder::Keys({{0, 0}, {0.08f, 40}, {0.3f, 40}, {0.36f, -35}, {0.55f, -35}, {0.6f, 0}, {1, 0}}));
    // Shared by neck and body so that both dip at the same moments, the neck much further.
    auto peck = [](float p) { return W::Spike(p, 0.75f, 0.035f) + W::Spike(p, 0.86f, 0.03f); };
    b.Rotate("neck", Axis::X, [=](float p) { return 70 * peck(p); });
    b.Rotate("body", Axis::X, [=](float p) { return 18 * peck(p); });
    b.Rotate("tail", Axis::Y, [](float p) { return 12 * W::Sin(p, 3); });
    b.Rotate("leftWing", Axis::Z, [](float p) { return -6 * W::Spike(p, 0.45f, 0.03f); });
    b.Rotate("rightWing", Axis::Z, [](float p) { return 6 * W::Spike(p, 0.45f, 0.03f); });
    return b.Build();
}

std::shared_ptr<const AnimationClip> ChickenRig::Walk() {
    ClipBuilder b("ChickenWalk", 0.5f, true);
    b.Rotate("leftLeg", Axis::X, [](float p) { return -30 * W::Cos(p, 1); });
    b.Rotate("rightLeg", Axis::X, [](float p) { return 30 * W::Cos(p, 1); });
    // The first term is the exact opposite of the leg's swing, so the two cancel and the foot
    // keeps the body's tilt, apart from the second term.
    b.Rotate("leftFoot", Axis::X, [](float p) { return 30 * W::Cos(p, 1) - 20 * W::HalfSin(p, 1, 0.5f); });
    b.Rotate("rightFoot", Axis::X, [](float p) { return -30 * W::Cos(p, 1) - 20 * W::HalfSin(p, 1); });
    // Two bobs per pass, one for each leg's step, while the roll below swings once.
    b.Offset("body", Axis::Y, [](float p) { return -0.008f * W::Cos(p, 2); });
    b.Rotate("body", Axis::Z, [](float p) { return 6 * W::Sin(p, 1); });
    // The head holds still, then thrusts: once per step.
    b.Offset("neck", Axis::Z, [](float p) { return 0.025f * W::Sin(p, 2) + 0.01f * W::Sin(p, 4); });
    b.Rotate("tail", Axis::Z, [](float p) { return 10 * W::Sin(p, 1, 0.2f); });
    return b.Build();
}

std::shared_ptr<const AnimationClip> ChickenRig::Fly() {
    ClipBuilder b("ChickenFly", 0.6f, true);
    // The wings mirror each other, so the whole expression changes sign. With the sine between -1
    // and 1, the right wing swings from -50 to 90 degrees and the left from 50 to -90.
    b.Rotate("leftWing", Axis::Z, [](float p) { return -(20 + 70 * W::Sin(p, 3)); });
    b.Rotate("rightWing", Axis::Z, [](float p) { return 20 + 70 * W::Sin(p, 3); });
    b.Rotate("body", Axis::X, [](float p) { return -15 + 4 * W::Sin(p, 3, 0.25f); });
    b.Offset("body", Axis::Y, [](float p) { return 0.01f * W::Sin(p, 3, 0.25f); });
    b.Rotate("leftLeg", Axis::X, [](float p) { return 25 + 15 * W::Sin(p, 2); });
    b.Rotate("rightLeg", Axis::X, [](float p) { return 25 + 15 * W::Sin(p, 2, 0.3f); });
    b.Rotate("neck", Axis::X, [](float) { return -20.0f; });
    b.Rotate("tail", Axis::X, [](float p) { return -20 + 10 * W::Sin(p, 3); });
    return b.Build();
}

std::shared_ptr<const AnimatorController> ChickenRig::Controller() {
    auto c = std::make_shared<AnimatorController>("chicken");
    c->AddParameter({STATE, ParameterType::Int});
    AnimatorLayer& base = c->AddLayer("Base", 1);
    // An entry's position is the number its transition compares the parameter with, so reordering
    // this list changes which value plays which clip. The AddState order decides something else:
    // the first state, Idle, is the default.
    const char* names[] = {"Idle", "Walk", "Fly"};
    base.AddState("Idle", Idle());
    base.AddState("Walk", Walk());
    base.AddState("Fly", Fly());
    for (int i = 0; i < 3; ++i) base.AddAnyStateTransition(names[i]).When(STATE, ConditionMode::Equals, float(i)).Duration(0.15f);
    // Has to come after the last change, since it fills in the indices, and the controller is
    // handed out as const.
    if (std::string error = c->Finish(); !error.empty()) {
        core::Log::Error(error);
        return nullptr;
    }
    return c;
}

} // namespace lurch::engine::animation
