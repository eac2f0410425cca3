/*
 * Sets up a small physics scene for hazard tests and steps it in fixed frames. SetUp clears the
 * process-wide state and lays the street; Compose then creates the race and the runner in the same
 * runtime and lets him settle. From there a test moves time with Simulate and looks at the body
 * through Part, ColliderOf and Hips, which all go through the runner pointer and so need Compose
 * to have run. A fixture that extends SetUp has to call this one first, because it creates the
 * street.
 */
#pragma once
// A runner (the human player or a bot) with his real ragdoll standing on a physics street, and
// the race controller he runs for, composed as the root scene composes them. Frames of 1/60 s.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/animation/AnimationTypes.h"
#include "engine/animation/Animator.h"
#include "engine/animation/HumanoidController.h"
#include "engine/animation/HumanoidSkeleton.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/puppet/RagdollRig.h"
#include "game/character/CharacterTypes.h"
#include "game/character/Player.h"
#include "game/entities/joystick/Joystick.h"
#include "game/hazards/HazardTypes.h"
#include "game/race/GameManager.h"
#include "game/tuning/RemoteSettingsValues.h"

namespace lurch::game::hazards::testing {

using character::Player;
using engine::core::SceneObject;
using engine::core::Vec3;

enum class Role { Human, Bot };

class RunnerOnStreet : public ::testing::Test {
protected:
    static constexpr double FRAME = 1.0 / 60.0;

    RunnerOnStreet() : world(std::make_unique<engine::physics::PhysicsWorld>(runtime)) {}
    ~RunnerOnStreet() override {
        // The world was built on the runtime, so it goes while the runtime is still alive.
        world.reset();
        // Time scale and tuning values are shared by the whole process; a slow motion left over
        // from a crash would carry into the next test.
        engine::core::Time::SetTimeScale(1);
        tuning::RemoteSettingsValues::ResetClassWide();
    }

    void SetUp() override {
        engine::core::Time::SetTimeScale(1);
        tuning::RemoteSettingsValues::ResetClassWide();
        engine::animation::RegisterAnimationTypes();
        character::RegisterCharacterTypes();
        RegisterHazardTypes();
        engine::core::Random::Global().Seed(3);
        SceneObject& street = runtime.CreateObject("Street");
        // The box is 1 high and centred at -0.5, so its top lies at y = 0, where the runner
        // stands.
        street.GetTransform().SetPosition({0, -0.5f, 0});
        street.AddComponent<engine::physics::BoxCollider>().SetSize({20, 1, 40});
    }

    // The race controller first (without one the runner races alone), then the runner, standing
    // at the origin after half a second.
    void Compose(Role role, bool withRace = true) {
        if (withRace) race = &runtime.CreateObject("GameManager").AddComponent<race::GameManager>();
        // The root, model, animator and rig refer to each other, so they are created and wired
        // within one batch, and no frame runs until it has ended.
        runtime.BeginBatch();
        SceneObject& root = runtime.CreateObject(role == Role::Human ? "Player" : "Bot");
        SceneObject& modelObject = runtime.CreateObject("Model", &root.GetTransform());
        auto& animator = modelObject.AddComponent<engine::animation::Animator>();
        animator.avatar = {"humanoid", engine::animation::HumanoidSkeleton::Build()};
        animator.controller = {"humanoid", engine::animation::HumanoidController::Build()};
        auto& rig = root.AddComponent<engine::puppet::RagdollRig>();
        rig.model = &modelObject.GetTransform();
        rig.visuals = false;
        runner = &root.AddComponent<Player>();
        runner->isPlayer = role == Role::Human;
        runner->isBot = role == Role::Bot;
        runner->gameManager = race;
        runner->playerModel = &modelObject.GetTransform();
        runner->animator = &animator;
        runner->respawnPoint = &runtime.CreateObject("RespawnPoint").GetTransform();
        runner->walkAnimationsWeights = {1, 1, 1, 1};
        if (role == Role::Human)
            runner->joystick = &runtime.CreateObject("Stick").AddComponent<entities::joystick::Joystick>();
        runtime.EndBatch();
        Simulate(0.5);
        ASSERT_TRUE(runner->hips) << "the rig gave the body its ragdoll";
    }

    // Adding 0.5 rounds to the nearest frame: 1.5 s is 90 frames even if the division lands just
    // below 90. Less than half a frame runs nothing.
    void Simulate(double seconds) {
        for (int i = 0, n = int(seconds / FRAME + 0.5); i < n; ++i) runtime.Frame(FRAME);
    }

    // A body of the ragdoll by name ("hips", "chest", "leftLowerArm", ...).
    engine::physics::Rigidbody& Part(const std::string& name) const {
        for (const auto& body : runner->rigidbodies)
            if (body && body->GetSceneObject().Name() == name) return *body;
        // A reference has to be returned, so an unknown name records a failure and falls back to
        // the first body.
        ADD_FAILURE() << "no body part " << name;
        return *runner->rigidbodies.front();
    }
    engine::physics::Collider& ColliderOf(const std::string& name) const {
        return *Part(name).GetSceneObject().GetComponentInChildren<engine::physics::Collider>();
    }
    Vec3 Hips() const { return runner->hips->GetTransform().Position(); }

    // Declared first, so it is built before the runtime and the world and outlives both.
    engine::core::LogCapture log;
    engine::core::Runtime runtime;
    std::unique_ptr<engine::physics::PhysicsWorld> world;
    race::GameManager* race = nullptr;
    Player* runner = nullptr;
};

} // namespace lurch::game::hazards::testing
