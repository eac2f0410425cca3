/*
 * Builds the small skeletons, clips and animated objects that animation tests share, and records
 * what is called back during playback. MakeAnimated sets up an object in the fixture's runtime and
 * Frames then advances that runtime, while EventProbe and HookRecorder keep their calls as text
 * that a test can count or compare.
 */
#include "tests/engine/animation/AnimationTestSupport.h"

#include <algorithm>

#include "engine/core/Transform.h"

namespace lurch::engine::animation::testing {

std::shared_ptr<const Skeleton> TwoBones() {
    auto s = std::make_shared<Skeleton>("two");
    s->AddBone("root", "", {0, 0.5f, 0});
    s->AddBone("arm", "root", {0, 1, 0});
    return s;
}

// The arm holds one rotation for the whole clip, so a test knows the pose at any time without
// working out a curve.
std::shared_ptr<const AnimationClip> HoldClip(const std::string& name, core::Vec3 armEuler, float forwardSpeed, float length,
                                              bool loop) {
    auto clip = std::make_shared<AnimationClip>();
    clip->name = name;
    clip->length = length;
    clip->loop = loop;
    BoneTrack track;
    track.bone = "arm";
    for (int axis = 0; axis < 3; ++axis) track.rotation[size_t(axis)] = Curve::Constant(armEuler[axis]);
    clip->tracks.push_back(track);
    // A speed of 0 leaves the root curve unset, so the clip has no root motion at all instead of a
    // curve of zeros.
    if (forwardSpeed != 0) clip->rootVelocityZ = Curve::Constant(forwardSpeed);
    return clip;
}

std::shared_ptr<const AnimatorController> Finished(std::shared_ptr<AnimatorController> controller) {
    const std::string error = controller->Finish();
    // EXPECT and not ASSERT, because ASSERT returns without a value and cannot be used in a
    // function that returns one. The controller is handed back even after an error.
    EXPECT_EQ(error, "");
    return controller;
}

core::Quat ArmRotation(core::Vec3 euler) { return core::EulerToQuat(euler); }

// Events find these methods by text. One name differs from its C++ method:
// "OnRegainBalance_AnimEvent" calls OnRegainBalanceAnimEvent.
void EventProbe::Describe(core::TypeBuilder<EventProbe>& type) {
    type.Method("Ping", &EventProbe::Ping)
        .Method("Say", &EventProbe::Say)
        .Method("Regain", &EventProbe::Regain)
        .Method("OnRegainBalance_AnimEvent", &EventProbe::OnRegainBalanceAnimEvent)
        .Method("PlayFootstep", &EventProbe::PlayFootstep);
}

int EventProbe::Count(const std::string& call) const { return int(std::count(calls.begin(), calls.end(), call)); }

void HookRecorder::Add(const char* kind, const AnimatorStateInfo& info, int layer) {
    calls.push_back(std::string(kind) + " " + std::string(info.name) + " " + std::to_string(layer));
}

// Matches the start of an entry, which reads "kind state layer". A kind alone counts that kind for
// all states, and "Exit Run" would also count "Exit Running 0".
int HookRecorder::Count(const std::string& prefix) const {
    return int(std::count_if(calls.begin(), calls.end(), [&](const std::string& c) { return c.rfind(prefix, 0) == 0; }));
}

Animator& AnimationFixture::MakeAnimated(std::shared_ptr<const AnimatorController> controller,
                                         std::shared_ptr<const Skeleton> skeleton, const std::string& name) {
    core::SceneObject& model = runtime.CreateObject(name);
    // Has to come before the skeleton is moved into SetAvatar below, which leaves this pointer
    // empty. A null skeleton is allowed and creates no bones.
    if (skeleton) skeleton->CreateBoneObjects(model.GetTransform());
    Animator& animator = model.AddComponent<Animator>();
    animator.SetAvatar(std::move(skeleton));
    animator.SetController(std::move(controller));
    return animator;
}

void AnimationFixture::Frames(int count, double dt) {
    for (int i = 0; i < count; ++i) runtime.Frame(dt);
}

} // namespace lurch::engine::animation::testing
