#pragma once
// A bot in a headless runtime, composed as the root scene and a street compose it: the race
// controller with the nickname list and a route of control points along +Z, and the bot's body
// (the humanoid controller on the model with root motion off, so only the bot turns it and
// only the test moves it; a ragdoll without bodies, whose balance states are real) with its
// driver. Frames of 1/8 s.
#include <gtest/gtest.h>

#include <cmath>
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
#include "game/character/CharacterTypes.h"
#include "game/character/Player.h"
#include "game/race/GameManager.h"
#include "game/rivals/Bot.h"
#include "game/rivals/BotControlPoint.h"
#include "game/rivals/BotNicknames.h"
#include "game/rivals/RivalTypes.h"
#include "game/tuning/RemoteSettingsValues.h"
#include "tests/game/entities/UnitRateWeights.h"

namespace lurch::game::rivals::testing {

using character::Player;
using engine::core::SceneObject;
using engine::core::Vec3;
using MovementState = entities::MovementState;
using tuning::RemoteSettingsValues;

class BotFixture : public ::testing::Test {
protected:
    static constexpr float DT = 0.125f; // a power of two: clocks of whole frames are exact
    static constexpr float HALF_WIDTH = 2.5f; // control lines run from x = -2.5 to 2.5

    void SetUp() override {
        RemoteSettingsValues::ResetClassWide();
        RemoteSettingsValues::MAN_WALK_TURN_MIN = 1;
        RemoteSettingsValues::MAN_WALK_TURN_MAX = 2;
        RemoteSettingsValues::MAN_RUN_TURN_MIN = 5;
        RemoteSettingsValues::MAN_RUN_TURN_MAX = 6;
        character::RegisterCharacterTypes();
        RegisterRivalTypes();
        engine::core::Random::Global().Seed(11);
    }
    void TearDown() override { RemoteSettingsValues::ResetClassWide(); }

    // The race controller and a route with one control line at each z, handed over as a
    // street's control-point list hands it over.
    void MakeRace(const std::vector<float>& routeZ, std::vector<std::string> names = {"Ann", "Bob", "Cid"}) {
        runtime.BeginBatch();
        SceneObject& raceObject = runtime.CreateObject("Race");
        race = &raceObject.AddComponent<race::GameManager>();
        race->currentLevelSwerveRestore = {5, 5};
        nicknames = &runtime.CreateObject("Bot Nicknames").AddComponent<BotNicknames>();
        nicknames->local_nicknames = std::move(names);
        race->botNicknames = nicknames;
        for (float z : routeZ) race->botControlPoints.emplace_back(&ControlLine(z));
        runtime.EndBatch();
    }

    BotControlPoint& ControlLine(float z) {
        SceneObject& line = runtime.CreateObject("Control Point " + std::to_string(int(z)));
        line.GetTransform().SetPosition({0, 0, z});
        SceneObject& a = runtime.CreateObject("A", &line.GetTransform());
        a.GetTransform().SetLocalPosition({-HALF_WIDTH, 0, 0});
        SceneObject& b = runtime.CreateObject("B", &line.GetTransform());
        b.GetTransform().SetLocalPosition({HALF_WIDTH, 0, 0});
        auto& point = line.AddComponent<BotControlPoint>();
        point.pointA = &a.GetTransform();
        point.pointB = &b.GetTransform();
        return point;
    }

    // The bot standing at the origin facing +Z, awake (one frame has run). `compose` may change
    // the driver's scene values before it wakes.
    Bot& MakeBot(const std::function<void(Bot&)>& compose = {}) {
        using engine::animation::HumanoidController;
        runtime.BeginBatch();
        SceneObject& root = runtime.CreateObject("Bot");
        body = &root.AddComponent<Player>();
        bot = &root.AddComponent<Bot>();
        SceneObject& modelObject = runtime.CreateObject("Model", &root.GetTransform());
        model = &modelObject.GetTransform();
        animator = &modelObject.AddComponent<engine::animation::Animator>();
        animator->controller = {"humanoid", HumanoidController::Build()};
        animator->applyRootMotion = false;
        SceneObject& ragdoll = runtime.CreateObject("Ragdoll", &root.GetTransform());
        auto& puppet = ragdoll.AddComponent<engine::puppet::Puppet>();
        puppet.targetRoot = model;
        balance = &ragdoll.AddComponent<engine::puppet::BehaviourPuppet>();

        body->isBot = true;
        body->gameManager = race;
        body->playerModel = model;
        body->puppet = &puppet;
        body->behaviourPuppet = balance;
        body->behaviourFall = &ragdoll.AddComponent<engine::puppet::BehaviourFall>();
        body->respawnPoint = &root.GetTransform();
        body->animator = animator;
        body->weights = game::testing::UnitRateWeights();
        body->updateRandomIdleAnimatorProperty = {0, 1000, {0, 1, 2}, {0, 1, 2}, 0};
        body->updateRandomWalkAnimatorProperty = {0, 1000, {0, 1, 2, 3}, {}, 0};
        body->walkAnimationsWeights = {1, 1, 1, 1};

        SceneObject& anchor = runtime.CreateObject("Hand Anchor", &root.GetTransform());
        bot->playerComponent = body;
        bot->gameManager = race;
        bot->playerLeftHandJoint = &anchor.AddComponent<engine::physics::ConfigurableJoint>();
        bot->playerLeftHandJointTransform = &anchor.GetTransform();
        if (compose) compose(*bot);
        runtime.EndBatch();
        Run();
        return *bot;
    }

    void Run(int frames = 1) {
        for (int i = 0; i < frames; ++i) runtime.Frame(DT);
    }

    // The bot's heading in degrees about +Y, 0 along +Z.
    float Yaw() const { return engine::core::QuatToEuler(model->Rotation()).y; }
    // Whether `p` lies on the control line at `z`.
    static bool OnLine(const Vec3& p, float z) {
        return p.y == 0 && std::abs(p.z - z) < 1e-4f && p.x >= -HALF_WIDTH && p.x <= HALF_WIDTH;
    }

    engine::core::LogCapture log;
    engine::core::Runtime runtime;
    race::GameManager* race = nullptr;
    BotNicknames* nicknames = nullptr;
    Player* body = nullptr;
    Bot* bot = nullptr;
    engine::core::Transform* model = nullptr;
    engine::animation::Animator* animator = nullptr;
    engine::puppet::BehaviourPuppet* balance = nullptr;
};

} // namespace lurch::game::rivals::testing
