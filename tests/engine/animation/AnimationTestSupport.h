#pragma once
// Small rigs, clips and a fixture for the animation tests: each test gets its own runtime,
// a log capture, and helpers to build a model with bone objects and step frames.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/animation/Skeleton.h"
#include "engine/animation/StateBehaviour.h"
#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/core/Runtime.h"

namespace lurch::engine::animation::testing {

// A root bone with an arm above it: enough to see a rotation blend.
std::shared_ptr<const Skeleton> TwoBones();

// A clip holding the arm at fixed Euler angles, with optional root motion.
std::shared_ptr<const AnimationClip> HoldClip(const std::string& name, core::Vec3 armEuler, float forwardSpeed = 0,
                                              float length = 1, bool loop = true);

// Finishes a controller and fails the test if it does not check out.
std::shared_ptr<const AnimatorController> Finished(std::shared_ptr<AnimatorController> controller);

core::Quat ArmRotation(core::Vec3 euler);

// Counts the calls of its described methods; clip events land here.
class EventProbe : public core::Component {
    LURCH_TYPE(EventProbe)
public:
    std::vector<std::string> calls;
    void Ping() { calls.push_back("Ping"); }
    void Say(std::string text) { calls.push_back("Say " + text); }
    void Regain() { calls.push_back("Regain"); }
    // OnRegainBalance_AnimEvent, the humanoid get-ups' event.
    void OnRegainBalanceAnimEvent() { calls.push_back("OnRegainBalance_AnimEvent"); }
    // PlayFootstep, the walk and run clips' event.
    void PlayFootstep() { calls.push_back("PlayFootstep"); }
    int Count(const std::string& call) const;
};

// Records every hook it gets, as "Enter A 1", "Update A 1", "Exit A 1".
class HookRecorder : public StateBehaviour {
public:
    std::vector<std::string> calls;
    void OnStateEnter(Animator&, const AnimatorStateInfo& info, int layer) override { Add("Enter", info, layer); }
    void OnStateUpdate(Animator&, const AnimatorStateInfo& info, int layer) override { Add("Update", info, layer); }
    void OnStateExit(Animator&, const AnimatorStateInfo& info, int layer) override { Add("Exit", info, layer); }
    int Count(const std::string& prefix) const;

private:
    void Add(const char* kind, const AnimatorStateInfo& info, int layer);
};

class AnimationFixture : public ::testing::Test {
protected:
    // A model object with the skeleton's bone objects below it and an animator on it.
    Animator& MakeAnimated(std::shared_ptr<const AnimatorController> controller, std::shared_ptr<const Skeleton> skeleton,
                           const std::string& name = "Model");
    // Runs frames of `dt` seconds through the runtime (the Animate stage evaluates).
    void Frames(int count, double dt = 1.0 / 60.0);

    core::LogCapture log;
    core::Runtime runtime;
};

} // namespace lurch::engine::animation::testing
