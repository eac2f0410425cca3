#pragma once
// Small character scenes run by the real system lists: a player character made the way scenes
// make it (PlayerEntity), an on-screen stick entity fed the pointer callbacks the UI would
// give it, an animator with the layers and parameters the systems drive, and a fixed frame.
#include <memory>
#include <string>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/puppet/BehaviourFall.h"
#include "engine/puppet/BehaviourPuppet.h"
#include "engine/puppet/Puppet.h"
#include "engine/ui/PointerEventData.h"
#include "game/entities/EntityTypes.h"
#include "game/entities/JoystickComponentRegistrator.h"
#include "game/entities/PlayerEntity.h"
#include "game/entities/joystick/UIEventDataSender.h"
#include "game/entities/components/Components.h"
#include "game/tuning/RemoteSettingsValues.h"
#include "tests/game/entities/EntityWorldFixture.h"
#include "tests/game/entities/UnitRateWeights.h"

namespace lurch::game::entities::testing {

namespace C = Lurchway::Components;

// Animator layers of the test character, as AnimatorWeights indices.
enum Layer : int {
    BASE = 0,
    IDLE,
    WALK,
    RUN,
    WALK_BACK,
    RUN_BACK_LEFT,
    RUN_BACK_RIGHT,
    WALK_TURN_LEFT,
    WALK_TURN_RIGHT,
    RUN_TURN_LEFT,
    RUN_TURN_RIGHT,
    LAYER_COUNT
};

inline std::shared_ptr<const engine::animation::AnimatorController> CharacterController() {
    using engine::animation::AnimatorParameter;
    using engine::animation::ParameterType;
    auto controller = std::make_shared<engine::animation::AnimatorController>("test character");
    for (const char* b : {"IdleState", "WalkState", "RunState"}) controller->AddParameter({b, ParameterType::Bool});
    for (const char* f : {"man_speed_walk", "man_speed_run", "stand_up_process"})
        controller->AddParameter({f, ParameterType::Float});
    for (const char* i : {"random_idle", "random_walk"}) controller->AddParameter({i, ParameterType::Int});
    const char* names[LAYER_COUNT] = {"Base",         "Idle",         "Walk",          "Run",
                                      "WalkBack",     "RunBackLeft",  "RunBackRight",  "WalkTurnLeft",
                                      "WalkTurnRight", "RunTurnLeft", "RunTurnRight"};
    for (int l = 0; l < LAYER_COUNT; ++l) {
        engine::animation::AnimatorLayer& layer = controller->AddLayer(names[l], 0);
        layer.AddState(names[l], nullptr);
        if (l == BASE) {
            // The base layer starts lying down, so a respawn's "Idle" shows.
            layer.AddState("Lying", nullptr);
            layer.AddState("Idle", nullptr);
            layer.defaultState = "Lying";
        }
    }
    std::string error = controller->Finish();
    EXPECT_EQ(error, "");
    return controller;
}

// Layer indices 1..10, everything starting at 0, every rate 1 per second.
inline C::AnimatorWeights UnitRates() { return game::testing::UnitRateWeights(); }

inline engine::ui::PointerEventData At(float x, float y) {
    engine::ui::PointerEventData data;
    data.position = {x, y};
    return data;
}

class CharacterSceneTest : public EntityWorldTest {
protected:
    // A power of two, so clocks of whole frames are exact.
    static constexpr float DT = 0.125f;

    void SetUp() override {
        EntityWorldTest::SetUp();
        tuning::RemoteSettingsValues::ResetClassWide();
        RegisterEntityTypes();
        engine::core::Random::Global().Seed(7);
        controller = CharacterController();
    }
    void TearDown() override {
        // A warning from the animator (a parameter or layer it lacks) would mean a system
        // names something the animator does not have.
        for (const std::string& message : log.Messages(engine::core::LogLevel::Warning)) {
            // The body-less ragdoll says it has no muscles; nothing else is expected.
            if (message.find("no muscles") == std::string::npos) ADD_FAILURE() << "unexpected log line: " << message;
        }
        tuning::RemoteSettingsValues::ResetClassWide();
        EntityWorldTest::TearDown();
    }

    // The player character with its model (and the model's animator) as a child.
    engine::core::SceneObject& AddPlayer(PlayerEntityParts parts = {}) {
        engine::core::SceneObject& runner = runtime.CreateObject("Player");
        engine::core::SceneObject& model = runtime.CreateObject("Model", &runner.GetTransform());
        animator = &model.AddComponent<engine::animation::Animator>();
        animator->SetController(controller);
        // A ragdoll without bodies: its life and balance states and its teleport are real, the
        // physics it would drive is not part of these scenes.
        engine::core::SceneObject& ragdoll = runtime.CreateObject("Ragdoll");
        puppet = &ragdoll.AddComponent<engine::puppet::Puppet>();
        puppet->targetRoot = &model.GetTransform();
        balance = &ragdoll.AddComponent<engine::puppet::BehaviourPuppet>();
        fall = &ragdoll.AddComponent<engine::puppet::BehaviourFall>();
        engine::core::SceneObject& spawn = runtime.CreateObject("RespawnPoint");
        spawn.GetTransform().SetPositionAndRotation({3, 0, 5}, engine::core::EulerToQuat({0, 90, 0}));
        respawnPoint = &spawn.GetTransform();
        if (!parts.model) parts.model = &model;
        if (!parts.animator) parts.animator = animator;
        if (!parts.puppet) parts.puppet = puppet;
        if (!parts.behaviourPuppet) parts.behaviourPuppet = balance;
        if (!parts.behaviourFall) parts.behaviourFall = fall;
        if (!parts.respawnPoint) parts.respawnPoint = respawnPoint;
        if (parts.weights == C::AnimatorWeights{}) parts.weights = UnitRates();
        if (parts.idleValues.empty()) parts.idleValues = {0, 1, 2};
        if (parts.walkValues.empty()) parts.walkValues = {0, 1, 2};
        if (parts.idleInterval == 0) parts.idleInterval = 1000;
        if (parts.walkInterval == 0) parts.walkInterval = 1000;
        PlayerEntity::AddRegistrators(runner, parts);
        player = EntityOf(runner);
        return runner;
    }

    // The stick entity with its event sender; positions stay in pixels (no canvas).
    engine::core::SceneObject& AddStick(float maxRange = 100) {
        engine::core::SceneObject& stick = Build("Stick", [&](engine::core::SceneObject& o) {
            o.AddComponent<Entity>();
            o.AddComponent<JoystickComponentRegistrator>().maxRange = maxRange;
            sender = &o.AddComponent<joystick::UIEventDataSender>();
        });
        stickEntity = EntityOf(stick);
        return stick;
    }

    // Pointer callbacks as the UI delivers them between two runs.
    void BeginDrag(float x, float y) { sender->OnBeginDrag(At(x, y)); }
    void Drag(float x, float y) { sender->OnDrag(At(x, y)); }
    void EndDrag() { sender->OnEndDrag(At(0, 0)); }
    // A drag from the origin to a deflection of `magnitude` (maxRange 100) to the right.
    void DeflectRight(float magnitude) {
        BeginDrag(0, 0);
        Drag(magnitude * 100, 0);
    }

    // One run of "UpdateSystems": one frame of DT.
    void Run(int frames = 1) {
        for (int i = 0; i < frames; ++i) runtime.Frame(DT);
    }

    engine::ecs::World& World() { return Entities::World(); }
    template <class R> R& Get(engine::ecs::Entity e) { return World().Get<R>(e); }
    template <class R> bool Has(engine::ecs::Entity e) { return World().Has<R>(e); }
    C::AnimatorWeights& Weights() { return Get<C::AnimatorWeights>(player); }
    C::Swerve& SwerveOf() { return Get<C::Swerve>(player); }
    C::JoystickComponent& Stick() { return Get<C::JoystickComponent>(stickEntity); }

    // "Idle", "Walk", "Run", "none", or several joined by "+" (which must never happen).
    std::string StateOf(engine::ecs::Entity e) {
        std::string out;
        auto add = [&](bool has, const char* name) {
            if (has) out += (out.empty() ? "" : "+") + std::string(name);
        };
        add(Has<C::IdleState>(e), "Idle");
        add(Has<C::WalkState>(e), "Walk");
        add(Has<C::RunState>(e), "Run");
        return out.empty() ? "none" : out;
    }

    engine::core::LogCapture log;
    std::shared_ptr<const engine::animation::AnimatorController> controller;
    engine::animation::Animator* animator = nullptr; // the player model's
    engine::puppet::Puppet* puppet = nullptr;
    engine::puppet::BehaviourPuppet* balance = nullptr;
    engine::puppet::BehaviourFall* fall = nullptr;
    engine::core::Transform* respawnPoint = nullptr;
    joystick::UIEventDataSender* sender = nullptr;
    engine::ecs::Entity player;
    engine::ecs::Entity stickEntity;
};

} // namespace lurch::game::entities::testing
