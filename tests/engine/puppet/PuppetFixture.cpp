/*
 * Sets up the street, the physics world and the runners that the tests share, and moves time on
 * for them. MakeRunner first lays out a root and a model, then builds the ragdoll over that model
 * and counts its balance events. From then on a runner has two poses, bodies found through the
 * puppet and bones found under the model, and Offset measures how far one is from the other. Gaits
 * only set animator flags, so nothing moves until Simulate or RunUntil steps the runtime.
 */
#include "tests/engine/puppet/PuppetFixture.h"

#include <cmath>

#include "engine/animation/AnimationTypes.h"
#include "engine/animation/BoneSearch.h"
#include "engine/animation/HumanoidController.h"
#include "engine/animation/HumanoidSkeleton.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/puppet/HumanoidRig.h"
#include "engine/puppet/RagdollBuilder.h"
#include "engine/puppet/StablePd.h"

namespace lurch::engine::puppet::testing {

using animation::HumanoidController;

physics::Rigidbody& Runner::Body(const std::string& name) const {
    physics::Rigidbody* body = puppet().Body(puppet().MuscleIndex(name));
    EXPECT_NE(body, nullptr) << name;
    return *body;
}

core::Transform& Runner::Bone(const std::string& name) const {
    core::Transform* bone = animation::BoneSearch::Find(model->GetTransform(), name);
    EXPECT_NE(bone, nullptr) << name;
    return *bone;
}

// World positions only: a body in the right place but wrongly turned still gives zero.
float Runner::Offset(const std::string& name) const { return glm::length(Body(name).Position() - Bone(name).Position()); }

bool Runner::Sound() const {
    // Velocity counts as well as pose, because a bad velocity would turn up in the position a step
    // later.
    for (physics::Rigidbody* body : puppet().Rigidbodies())
        if (body->IsFrozen() || !StablePd::IsFinite(body->Position()) || !StablePd::IsFinite(body->Rotation()) ||
            !StablePd::IsFinite(body->Velocity()))
            return false;
    return true;
}

// The other two flags are cleared first, so that one gait is set at a time. Needs an animator,
// which a runner made with animated = false does not have.
void Runner::Walk() {
    animator->SetBool(HumanoidController::IDLE_STATE, false);
    animator->SetBool(HumanoidController::RUN_STATE, false);
    animator->SetBool(HumanoidController::WALK_STATE, true);
}

void Runner::Run() {
    animator->SetBool(HumanoidController::IDLE_STATE, false);
    animator->SetBool(HumanoidController::WALK_STATE, false);
    animator->SetBool(HumanoidController::RUN_STATE, true);
}

void Runner::Stand() {
    animator->SetBool(HumanoidController::WALK_STATE, false);
    animator->SetBool(HumanoidController::RUN_STATE, false);
    animator->SetBool(HumanoidController::IDLE_STATE, true);
}

// The world is made before the body runs, so it exists by the time Floor adds the first collider.
PuppetFixture::PuppetFixture() : world(std::make_unique<physics::PhysicsWorld>(runtime)) {
    animation::RegisterAnimationTypes();
    skeleton = animation::HumanoidSkeleton::Build();
    Floor();
}

PuppetFixture::~PuppetFixture() {
    // Runners go first and the world second, both while the runtime that the world was built on is
    // still alive.
    runners.clear();
    world.reset();
}

core::SceneObject& PuppetFixture::Floor(float size) {
    SceneObject& o = runtime.CreateObject("street");
    // The box is 1 high and centred at -0.5, which puts its top at y = 0: heights in the tests are
    // heights above the street.
    o.GetTransform().SetPosition(Vec3(0, -0.5f, 0));
    o.AddComponent<physics::BoxCollider>().SetSize(Vec3(size, 1, size));
    return o;
}

core::SceneObject& PuppetFixture::Block(const std::string& name, const Vec3& position, const Vec3& size, int layer,
                                        const Vec3& euler) {
    SceneObject& o = runtime.CreateObject(name);
    o.SetLayer(layer);
    o.GetTransform().SetPosition(position);
    o.GetTransform().SetEulerAngles(euler);
    o.AddComponent<physics::BoxCollider>().SetSize(size);
    return o;
}

core::SceneObject& PuppetFixture::Crate(const std::string& name, const Vec3& position, const Vec3& size, float mass, int layer) {
    // The rigidbody is what makes a crate movable; a Block alone has just a collider and stays
    // put.
    SceneObject& o = Block(name, position, size, layer);
    o.AddComponent<physics::Rigidbody>().SetMass(mass);
    return o;
}

Runner& PuppetFixture::MakeRunner(const Vec3& position, bool animated, float yawDegrees) {
    // Held by pointer because tests and listeners keep references to it: when the vector grows,
    // the pointers move but the Runner stays where it is.
    auto runner = std::make_unique<Runner>();
    runtime.BeginBatch();
    SceneObject& root = runtime.CreateObject("Runner" + std::to_string(runners.size()));
    SceneObject& model = runtime.CreateObject("Model", &root.GetTransform());
    model.GetTransform().SetPosition(position);
    model.GetTransform().SetRotation(glm::angleAxis(yawDegrees * core::DEG2RAD, Vec3(0, 1, 0)));
    if (animated) {
        auto& animator = model.AddComponent<animation::Animator>();
        animator.avatar = {"humanoid", skeleton};
        animator.controller = {"humanoid", HumanoidController::Build()};
        runner->animator = &animator;
    }
    runtime.EndBatch();
    RagdollBuildOptions options;
    options.visuals = false;
    // A mask with one bit per layer: 1 << 9 is 512. Scenery on layer 3 has bit 8, which is not in
    // it.
    options.hitLayers = 1u << HAZARD_LAYER;
    runner->root = &root;
    runner->model = &model;
    runner->parts = RagdollBuilder::Build(root.GetTransform(), model.GetTransform(), *skeleton, HumanoidRig::Plan(), options);
    EXPECT_TRUE(runner->parts) << "the humanoid ragdoll did not build";
    // Taken before the move below empties `runner`; the listeners and the returned reference use
    // this pointer.
    Runner* r = runner.get();
    r->parts.balance->onLoseBalance.AddListener([r] { ++r->loseBalanceEvents; });
    r->parts.balance->onRegainBalance.AddListener([r] { ++r->regainBalanceEvents; });
    runners.push_back(std::move(runner));
    return *r;
}

void PuppetFixture::LayDown(Runner& runner, float pitchDegrees, float yawDegrees) {
    const Quat yaw = glm::angleAxis(yawDegrees * core::DEG2RAD, Vec3(0, 1, 0));
    // Read from the right: undo his present facing, tip him over, then turn him to the yaw asked
    // for. The way he faced before therefore has no effect on how he ends up.
    const Quat turn = yaw * glm::angleAxis(pitchDegrees * core::DEG2RAD, Vec3(1, 0, 0)) * glm::inverse(runner.model->GetTransform().Rotation());
    // Unpinned first, as a hit would leave him: the pins must not pull him back up meanwhile.
    runner.balance().SetState(BehaviourPuppet::State::Unpinned);
    for (int i = 0; i < runner.puppet().MuscleCount(); ++i) runner.puppet().SetPinMultiplier(i, 0);
    const Vec3 hips = runner.HipsPosition();
    // On the street under the hips. For a pitch of 90 and yaw 0, a point 1.6 above the pivot ends
    // up 1.6 along +z from it, and 0.2 high after the lift.
    const Vec3 pivot(hips.x, 0, hips.z);
    for (physics::Rigidbody* b : runner.puppet().Rigidbodies()) {
        core::Transform& t = b->GetTransform();
        // About the point under the hips, then lifted so the thickest part (the chest) clears the street.
        t.SetPositionAndRotation(pivot + turn * (t.Position() - pivot) + Vec3(0, 0.2f, 0), turn * t.Rotation());
        b->ResetVelocity();
    }
}

void PuppetFixture::Simulate(double seconds, const std::function<bool()>& each) {
    // Rounded, not cut off: a quotient just under 30 still gives 30 frames. Less than half a frame
    // gives none.
    const int frames = int(std::lround(seconds / FRAME));
    for (int i = 0; i < frames; ++i) {
        runtime.Frame(FRAME);
        if (each && !each()) return;
    }
}

double PuppetFixture::RunUntil(double maxSeconds, const std::function<bool()>& done) {
    double t = 0;
    const int frames = int(std::lround(maxSeconds / FRAME));
    for (int i = 0; i < frames; ++i) {
        runtime.Frame(FRAME);
        t += FRAME;
        // Asked only after a frame, so success is at least 1/60 even if the condition held from
        // the start. Callers can therefore test for a result above zero.
        if (done()) return t;
    }
    return -1;
}

} // namespace lurch::engine::puppet::testing
