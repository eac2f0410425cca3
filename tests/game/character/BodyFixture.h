#pragma once
// One runner's body in a headless runtime, composed as a scene would compose it: the humanoid
// controller on the model (root motion off, so only the body turns it), a ragdoll without
// bodies (its life and balance states and its teleport are real; its physics is not part of
// these scenes), the on-screen stick, a race stand-in with three respawn points along +Z and the
// finish hand point beyond them, the orbit camera rig with its two targets, and frames of 1/8 s.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/animation/HumanoidController.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/puppet/BehaviourFall.h"
#include "engine/puppet/BehaviourPuppet.h"
#include "engine/puppet/Puppet.h"
#include "game/camera/OrbitCameraController.h"
#include "game/character/CharacterTypes.h"
#include "game/character/Player.h"
#include "tests/game/entities/UnitRateWeights.h"
#include "game/entities/joystick/Joystick.h"
#include "game/tuning/RemoteSettingsValues.h"
#include "tests/game/character/TestRace.h"

namespace lurch::game::character::testing {

using engine::animation::HumanoidController;
using engine::core::Vec3;
using Lurchway::Components::AnimatorWeights;
using MovementState = entities::MovementState;

enum class Role { Human, Bot };

// Test names from the `name` of table cases.
struct CaseName {
    template <class P> std::string operator()(const ::testing::TestParamInfo<P>& p) const { return p.param.name; }
};

// The humanoid controller's layers, every weight at 0 and every rate 1 per second.
inline AnimatorWeights HumanoidUnitRates() { return game::testing::UnitRateWeights(); }

class BodyTest : public ::testing::Test {
protected:
    // A power of two, so clocks of whole frames are exact.
    static constexpr float DT = 0.125f;

    void SetUp() override {
        tuning::RemoteSettingsValues::ResetClassWide();
        tuning::RemoteSettingsValues::MAN_WALK_TURN_MIN = 1;
        tuning::RemoteSettingsValues::MAN_WALK_TURN_MAX = 2;
        tuning::RemoteSettingsValues::MAN_RUN_TURN_MIN = 5;
        tuning::RemoteSettingsValues::MAN_RUN_TURN_MAX = 6;
        tuning::RemoteSettingsValues::MAN_ROTATION = 90;
        RegisterCharacterTypes();
        engine::core::Random::Global().Seed(7);
    }
    void TearDown() override { tuning::RemoteSettingsValues::ResetClassWide(); }

    // The body and everything around it, started (one frame has run). `compose` may change
    // the body's scene values before it wakes.
    Player& MakeBody(Role role = Role::Human, const std::function<void(Player&)>& compose = {}) {
        using engine::core::SceneObject;
        runtime.BeginBatch();
        SceneObject& raceObject = runtime.CreateObject("Race");
        race = &raceObject.AddComponent<TestRace>();
        for (int i = 0; i < 3; ++i) {
            SceneObject& point = runtime.CreateObject("Point" + std::to_string(i), &raceObject.GetTransform());
            point.GetTransform().SetPosition({0, 0, 20.0f * float(i)});
            race->respawnPoints.emplace_back(&point.GetTransform());
        }
        SceneObject& hand = runtime.CreateObject("FinishHand");
        hand.GetTransform().SetPosition({10, 1, 60});
        race->finishHand = &hand.GetTransform();
        SceneObject& rig = runtime.CreateObject("CameraRig");
        race->cameraController = &rig.AddComponent<camera::OrbitCameraController>();
        race->mainCameraTarget = &runtime.CreateObject("MainTarget").GetTransform();
        race->afterKilledCameraTarget = &runtime.CreateObject("KilledTarget").GetTransform();

        SceneObject& stickObject = runtime.CreateObject("Stick");
        stick = &stickObject.AddComponent<entities::joystick::Joystick>();
        stick->maxRange = 100;

        SceneObject& runner = runtime.CreateObject(role == Role::Human ? "Player" : "Bot");
        body = &runner.AddComponent<Player>();
        SceneObject& modelObject = runtime.CreateObject("Model", &runner.GetTransform());
        model = &modelObject.GetTransform();
        animator = &modelObject.AddComponent<engine::animation::Animator>();
        animator->controller = {"humanoid", HumanoidController::Build()};
        animator->applyRootMotion = false;
        animator->stateBehaviours = {{HumanoidController::GET_UP_FRONT, HumanoidController::GET_UP, {"StandUpForward"}},
                                     {HumanoidController::GET_UP_BACK, HumanoidController::GET_UP, {"StandUpSpine"}}};
        SceneObject& ragdoll = runtime.CreateObject("Ragdoll", &runner.GetTransform());
        puppet = &ragdoll.AddComponent<engine::puppet::Puppet>();
        puppet->targetRoot = model;
        balance = &ragdoll.AddComponent<engine::puppet::BehaviourPuppet>();
        fall = &ragdoll.AddComponent<engine::puppet::BehaviourFall>();
        SceneObject& spawn = runtime.CreateObject("RespawnPoint");
        spawn.GetTransform().SetPositionAndRotation({3, 0, 5}, engine::core::EulerToQuat({0, 90, 0}));
        respawnPoint = &spawn.GetTransform();

        body->isPlayer = role == Role::Human;
        body->isBot = role == Role::Bot;
        body->playerName = role == Role::Human ? "You" : "Rival";
        body->gameManager = race;
        body->playerModel = model;
        body->puppet = puppet;
        body->behaviourPuppet = balance;
        body->behaviourFall = fall;
        body->respawnPoint = respawnPoint;
        body->animator = animator;
        body->weights = HumanoidUnitRates();
        body->updateRandomIdleAnimatorProperty = {0, 1000, {0, 1, 2}, {0, 1, 2}, 0};
        body->updateRandomWalkAnimatorProperty = {0, 1000, {0, 1, 2, 3}, {}, 0};
        body->walkAnimationsWeights = {1, 1, 1, 1};
        if (role == Role::Human) body->joystick = stick;
        body->unbalanceMaxTime = 1;
        body->forceGetUpLayerMask = 0x0F;
        body->defaultLayerMask = 0xF0;
        if (compose) compose(*body);
        runtime.EndBatch();
        Run();
        return *body;
    }

    void Run(int frames = 1) {
        for (int i = 0; i < frames; ++i) runtime.Frame(DT);
    }
    // Seconds as whole frames.
    void RunFor(float seconds) { Run(int(seconds / DT + 0.5f)); }

    // Lines the body logged about its scene values (none expected from a well-made scene).
    std::vector<std::string> BodyComplaints() const {
        std::vector<std::string> out;
        for (const std::string& m : log.Messages(engine::core::LogLevel::Warning))
            if (m.find("Player on") != std::string::npos) out.push_back(m);
        return out;
    }

    engine::core::LogCapture log;
    engine::core::Runtime runtime;
    TestRace* race = nullptr;
    Player* body = nullptr;
    engine::core::Transform* model = nullptr;
    engine::animation::Animator* animator = nullptr;
    engine::puppet::Puppet* puppet = nullptr;
    engine::puppet::BehaviourPuppet* balance = nullptr;
    engine::puppet::BehaviourFall* fall = nullptr;
    engine::core::Transform* respawnPoint = nullptr;
    entities::joystick::Joystick* stick = nullptr;
};

} // namespace lurch::game::character::testing
