// What the active ragdoll costs. Each repetition builds a fresh street with runners on the
// humanoid rig, lets them settle and start walking (in circles, so they stay on the street),
// then times steps of 1/120 s, one frame per step:
//   OneRunner       the animator evaluating, the puppet's drives and the physics step of one body;
//   NineRunners     the same for nine bodies;
//   NineRagdolls    the same nine ragdolls with no animator and no drives: the physics step on
//                   its own. On the street (argument 1) they lie limp, with more contacts than
//                   the walking runners have; in the air (argument 0: no street, no gravity) both
//                   kinds have bodies and joints only, so the difference is the animator and the
//                   drives alone.
// Bodies never sleep, so every step costs the same work. Compare the medians.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/animation/AnimationTypes.h"
#include "engine/animation/Animator.h"
#include "engine/animation/HumanoidController.h"
#include "engine/animation/HumanoidSkeleton.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/puppet/BehaviourFall.h"
#include "engine/puppet/BehaviourPuppet.h"
#include "engine/puppet/HumanoidRig.h"
#include "engine/puppet/KinematicRoot.h"
#include "engine/puppet/Puppet.h"
#include "engine/puppet/RagdollBuilder.h"

namespace {

using namespace lurch::engine;
using animation::HumanoidController;
using core::Vec3;

constexpr double STEP = 1.0 / 120.0;
constexpr int SETTLE_STEPS = 120;
constexpr int TIMED_STEPS = 1200;
constexpr float TURN = 40; // degrees per second: a circle of about 2 m

struct Street {
    Street(int runners, bool driven, bool ground) {
        animation::RegisterAnimationTypes();
        runtime.GetTime().fixedDeltaTime = STEP;
        if (ground) {
            core::SceneObject& floor = runtime.CreateObject("street");
            floor.GetTransform().SetPosition(Vec3(0, -0.5f, 0));
            floor.AddComponent<physics::BoxCollider>().SetSize(Vec3(100, 1, 100));
        } else {
            world.SetGravity(Vec3(0));
        }
        auto skeleton = animation::HumanoidSkeleton::Build();
        auto controller = HumanoidController::Build();
        puppet::RagdollBuildOptions options;
        options.visuals = false;
        for (int i = 0; i < runners; ++i) {
            runtime.BeginBatch();
            core::SceneObject& root = runtime.CreateObject("Runner");
            core::SceneObject& model = runtime.CreateObject("Model", &root.GetTransform());
            model.GetTransform().SetPosition(Vec3(float(i % 3) * 6 - 6, 0, float(i / 3) * 6 - 6));
            animation::Animator* animator = nullptr;
            if (driven) {
                animator = &model.AddComponent<animation::Animator>();
                animator->avatar = {"humanoid", skeleton};
                animator->controller = {"humanoid", controller};
            }
            runtime.EndBatch();
            puppet::RagdollParts parts =
                puppet::RagdollBuilder::Build(root.GetTransform(), model.GetTransform(), *skeleton, puppet::HumanoidRig::Plan(), options);
            for (physics::Rigidbody* body : parts.puppet->Rigidbodies()) body->SetSleepThreshold(0);
            if (!ground) parts.root->gravity = 0;
            if (!driven) {
                parts.puppet->SetEnabled(false);
                parts.balance->SetEnabled(false);
                parts.fall->SetEnabled(false);
            }
            models.push_back(&model.GetTransform());
            animators.push_back(animator);
        }
    }

    void Step() {
        for (core::Transform* m : models) m->Rotate(Vec3(0, TURN * float(STEP), 0));
        runtime.Frame(STEP);
    }

    void Walk() {
        for (animation::Animator* a : animators)
            if (a) {
                a->SetBool(HumanoidController::IDLE_STATE, false);
                a->SetBool(HumanoidController::WALK_STATE, true);
            }
    }

    core::LogCapture quiet;
    core::Runtime runtime;
    physics::PhysicsWorld world{runtime};
    std::vector<core::Transform*> models;
    std::vector<animation::Animator*> animators;
};

void Run(benchmark::State& state, int runners, bool driven) {
    Street street(runners, driven, state.range(0) != 0);
    for (int i = 0; i < SETTLE_STEPS; ++i) street.Step();
    street.Walk();
    for (int i = 0; i < SETTLE_STEPS; ++i) street.Step();
    for (auto _ : state) street.Step();
    state.counters["bodies"] = double(runners) * double(puppet::HumanoidRig::Plan().bodies.size());
}

void BM_OneRunner(benchmark::State& state) { Run(state, 1, true); }
void BM_NineRunners(benchmark::State& state) { Run(state, 9, true); }
void BM_NineRagdolls(benchmark::State& state) { Run(state, 9, false); }

BENCHMARK(BM_OneRunner)->Arg(1)->Iterations(TIMED_STEPS)->Repetitions(7)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_NineRunners)->Arg(1)->Arg(0)->Iterations(TIMED_STEPS)->Repetitions(7)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_NineRagdolls)->Arg(1)->Arg(0)->Iterations(TIMED_STEPS)->Repetitions(7)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);

} // namespace
