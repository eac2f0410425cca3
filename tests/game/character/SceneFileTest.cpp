// The body and its hooks composed in a scene file: every field by its name, references by
// path (the race through the abstract RaceContext), the stick's events bound to the body's
// methods, and the stand-up behaviours attached to the get-up states by name.
#include <fstream>

#include "engine/animation/AnimationTypes.h"
#include "engine/audio/AudioTypes.h"
#include "engine/core/SceneManager.h"
#include "engine/puppet/PuppetTypes.h"
#include "engine/ui/UiTypes.h"
#include "game/GameTypes.h"
#include "game/character/OnRegainBalance_AnimEvent_Script.h"
#include "game/character/StandUpForward.h"
#include "game/character/StandUpSpine.h"
#include "tests/game/character/BodyFixture.h"
#include "tests/support/TempDir.h"

namespace lurch::game::character::testing {
namespace {

// Checks that a runner described only as JSON becomes a working object graph. The fixture
// registers the component types, the test writes this text to a temporary file, loads it and runs
// one frame, and then compares the live components with the text. Field checks come first; after
// them the stick's events are fired by hand to show that their bindings reach the body and change
// its movement state. A last pass over the captured log catches errors reported by the body.
constexpr const char* SCENE = R"({
  "objects": [
    {"name": "Race", "components": [{"type": "TestRace"}]},
    {"name": "Start", "position": [0, 0, 3]},
    {"name": "Finish Hand", "position": [0, 1, 90], "components": [{"type": "PlayerLeftHandFinishPos"}]},
    {"name": "Stick", "components": [{"type": "Joystick", "fields": {"maxRange": 80,
      "onDrag": [{"target": "/Runner", "component": "Player", "method": "JoystickDrag"}],
      "onEndDrag": [{"target": "/Runner", "component": "Player", "method": "JoystickEndDrag"}]}}]},
    {"name": "Runner", "components": [
      {"type": "Player", "fields": {
        "isPlayer": true, "playerName": "You", "gameManager": "/Race", "playerModel": "Model",
        "puppet": "Ragdoll", "behaviourPuppet": "Ragdoll", "behaviourFall": "Ragdoll",
        "respawnPoint": "/Start", "animator": "Model#Animator",
        "weights": {"IdleLayerIndex": 1, "WalkLayerIndex": 2, "RunLayerIndex": 3, "IncreaseRunStateWeightMultiplier": 2,
                    "RunTurnRightLayerIndex": 10, "DecreaseRunTurnRightLayerWeightMultiplier": 0.5},
        "updateRandomIdleAnimatorProperty": {"interval": 4, "availableValues": [0, 1, 2], "availableValuesExcludePrev": [1, 2]},
        "updateRandomWalkAnimatorProperty": {"interval": 3, "availableValues": [0, 1, 2, 3]},
        "walkAnimationsWeights": [4, 2, 1, 1],
        "knockbackDuration": 1.5,
        "muscles": [{"name": "hips", "pinWeightWhenWalk": [0.5, 1]}],
        "joystick": "/Stick", "joystickRunMagnitude": 0.6,
        "unbalanceMaxTime": 6, "defaultLayerMask": 512, "forceGetUpLayerMask": 2,
        "regainBalanceStrengthDefault": 1, "regainBalanceStrengthMax": 3,
        "useUnscaledDeltaTime": false}}],
     "children": [
       {"name": "Model", "components": [
         {"type": "Animator", "fields": {"controller": "humanoid", "applyRootMotion": false, "stateBehaviours": [
           {"state": "GetUpFront", "layer": 11, "type": "StandUpForward"},
           {"state": "GetUpBack", "layer": 11, "type": "StandUpSpine"}]}},
         {"type": "OnRegainBalance_AnimEvent_Script", "fields": {"player": "/Runner"}}]},
       {"name": "Ragdoll", "components": [
         {"type": "Puppet", "fields": {"targetRoot": "/Runner/Model"}},
         {"type": "BehaviourPuppet"}, {"type": "BehaviourFall"}]}]}
  ]
})";

class SceneFileTest : public ::testing::Test {
protected:
    // The JSON names component types as strings, so registration has to come before LoadScene.
    // TestRace is a test type and is added on top of the game's own set.
    void SetUp() override {
        tuning::RemoteSettingsValues::ResetClassWide();
        engine::animation::RegisterAnimationTypes();
        engine::audio::RegisterAudioTypes();
        engine::puppet::RegisterPuppetTypes();
        engine::ui::RegisterUiTypes();
        game::RegisterTypes();
        engine::core::TypeRegistry::Global().Register<TestRace>();
    }
    void TearDown() override { tuning::RemoteSettingsValues::ResetClassWide(); }

    // Walks the runtime's objects and returns the first whose path matches, or nullptr when none
    // does. Paths here have no leading slash ("Runner/Model"), unlike the references inside the
    // scene text ("/Runner/Model").
    engine::core::SceneObject* At(const std::string& path) const {
        for (engine::core::SceneObject* o : runtime.AllObjects())
            if (o->Path() == path) return o;
        return nullptr;
    }

    // Declared first and so destroyed last: the capture is still in place while the runtime below
    // it is torn down.
    engine::core::LogCapture log;
    lurch::testing::TempDir dir;
    engine::core::Runtime runtime;
};

TEST_F(SceneFileTest, AComposedRunnerIsWiredByName) {
    const std::string path = (dir.Path() / "runner.json").string();
    // The stream is a temporary that dies at the end of this statement, which flushes and closes
    // the file before LoadScene opens it.
    std::ofstream(path) << SCENE;
    engine::core::SceneResult loaded = runtime.Scenes().LoadScene(path);
    ASSERT_TRUE(loaded) << loaded.error;
    // One frame gives the components their start; the Idle state and the race's finish hand
    // checked below depend on it.
    runtime.Frame(0.125);

    Player* body = At("Runner")->GetComponent<Player>();
    auto* race = At("Race")->GetComponent<TestRace>();
    engine::core::SceneObject* model = At("Runner/Model");
    ASSERT_TRUE(body && race && model);
    EXPECT_EQ(body->gameManager.Get(), race);
    EXPECT_EQ(body->playerModel.Get(), &model->GetTransform());
    EXPECT_EQ(body->animator.Get(), model->GetComponent<engine::animation::Animator>());
    EXPECT_NE(body->behaviourFall.Get(), nullptr);
    EXPECT_EQ(body->playerName, "You");
    EXPECT_EQ(body->weights.RunTurnRightLayerIndex, 10);
    EXPECT_EQ(body->weights.IncreaseRunStateWeightMultiplier, 2);
    EXPECT_EQ(body->updateRandomIdleAnimatorProperty.availableValuesExcludePrev, (std::vector<int>{1, 2}));
    EXPECT_EQ(body->walkAnimationsWeights, (std::vector<float>{4, 2, 1, 1}));
    EXPECT_EQ(body->knockbackDuration, 1.5f);
    ASSERT_EQ(body->muscles.size(), 1u);
    EXPECT_EQ(body->muscles[0].pinWeightWhenWalk, engine::core::Vec2(0.5f, 1));
    // The scene gives this muscle only a walk pin weight, so the run value shows that a field left
    // out of the JSON keeps its default.
    EXPECT_EQ(body->muscles[0].pinWeightWhenRun, engine::core::Vec2(1, 1));
    EXPECT_EQ(body->defaultLayerMask, 512u);
    EXPECT_EQ(body->movementState, MovementState::Idle) << "started";
    // The scene lists no fields for Race and TestRace describes none, so this reference cannot
    // come from the file. It is filled at run time, for which TestRace has
    // SetPlayerLeftHandFinishPosition.
    EXPECT_EQ(race->finishHand.Get(), &At("Finish Hand")->GetTransform());

    auto* animator = model->GetComponent<engine::animation::Animator>();
    EXPECT_NE(animator->GetBehaviour<StandUpForward>(), nullptr);
    EXPECT_NE(animator->GetBehaviour<StandUpSpine>(), nullptr);
    EXPECT_EQ(model->GetComponent<OnRegainBalance_AnimEvent_Script>()->player.Get(), body);

    auto* stick = At("Stick")->GetComponent<entities::joystick::Joystick>();
    // Invoke passes no value, so the magnitude is placed on the stick first for the body to find
    // there.
    stick->valueMagnitude = 0.65f;
    stick->onDrag.Invoke();
    EXPECT_EQ(body->movementState, MovementState::Run) << "0.65 is past this body's 0.6";
    // The test leaves the magnitude at 0.65, so the change to Walk comes from the end-drag event
    // and not from a weaker deflection.
    stick->onEndDrag.Invoke();
    EXPECT_EQ(body->movementState, MovementState::Walk);

    // Only errors that contain "Player on" fail the test; errors from other components in this
    // reduced scene are let through.
    for (const std::string& m : log.Messages(engine::core::LogLevel::Error))
        EXPECT_EQ(m.find("Player on"), std::string::npos) << m;
}

} // namespace
} // namespace lurch::game::character::testing
