// Animators and clip players as scene files write them, and the errors bad animation data
// gives when a scene is read.
#include <fstream>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/animation/AnimationTypes.h"
#include "engine/animation/Animator.h"
#include "engine/animation/ClipPlayer.h"
#include "engine/animation/HumanoidController.h"
#include "engine/animation/StateBehaviourRegistry.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "tests/engine/animation/AnimationTestSupport.h"
#include "tests/support/TempDir.h"

namespace lurch::engine::animation::testing {
namespace {

using ::testing::HasSubstr;

// Counts its exits, so the test can tell that the hook named in the scene file was created and
// called, and how often.
class TurnToFinish : public StateBehaviour {
public:
    int exits = 0;
    void OnStateExit(Animator&, const AnimatorStateInfo&, int) override { ++exits; }
};

class AnimationSceneTest : public AnimationFixture {
protected:
    // Scene files name components and state behaviours by text, so these have to be registered
    // before the first Load. The name "TurnToFinish" has to match the one in RUNNER.
    AnimationSceneTest() {
        RegisterAnimationTypes();
        core::TypeRegistry::Global().Register<EventProbe>();
        StateBehaviourRegistry::Global().Register<TurnToFinish>("TurnToFinish");
    }
    core::SceneResult Load(const std::string& objects) {
        const auto file = dir.Path() / "scene.json";
        // The stream is a temporary, so it is flushed and closed at the end of this statement.
        // LoadScene on the next line would otherwise risk reading an incomplete file. The objects
        // arrive as comma-separated text without the enclosing list, and each call overwrites the
        // last file.
        std::ofstream(file) << R"({"objects": [)" << objects << "]}";
        return runtime.Scenes().LoadScene(file.string());
    }
    // Compares the full path, not just the name, so a child needs its parents in front. Returns
    // null if no object has that path, so callers check before they use the result.
    template <class T> T* At(const std::string& path) {
        for (core::SceneObject* o : runtime.AllObjects())
            if (o->Path() == path) return o->GetComponent<T>();
        return nullptr;
    }
    lurch::testing::TempDir dir;
};

// The state and layer given here have to be the ones the test plays through the GET_UP_FRONT and
// GET_UP constants, or the exit it counts would not reach this hook.
constexpr const char* RUNNER = R"(
  {"name": "Runner", "components": [{"type": "Animator", "fields": {
     "controller": "humanoid", "avatar": "humanoid",
     "stateBehaviours": [{"state": "GetUpFront", "layer": 11, "type": "TurnToFinish"}]}}]})";

// The event sits at 1.5, the same time as the last key, in a clip that plays once. It covers the
// edge where playback reaches its end and the event is due at the same moment.
constexpr const char* GATES = R"(
  {"name": "Gates", "children": [{"name": "LeftDoor"}], "components": [
     {"type": "EventProbe"},
     {"type": "ClipPlayer", "fields": {"clip": "FreeBeerGatesOpen", "clips": [
        {"name": "FreeBeerGatesOpen", "wrapMode": "once",
         "tracks": [{"path": "LeftDoor", "property": "Transform.localEulerAngles.y", "curve": [[0, 0], [1.5, -100]]}],
         "events": [{"time": 1.5, "function": "Say", "argument": "open"}]}]}}]})";

// The curve is given by a preset's name instead of a list of keys. The track has no path, so it
// moves the object that carries the player.
constexpr const char* PULSE = R"(
  {"name": "Bottle", "components": [{"type": "ClipPlayer", "fields": {"playAutomatically": true, "clips": [
     {"name": "Bump", "length": 1, "wrapMode": "loop", "tracks": [{"property": "Transform.localScale", "curve": "bump"}]}]}}]})";

TEST_F(AnimationSceneTest, AnimatorsAndClipPlayersComeFromSceneFiles) {
    core::SceneResult result = Load(std::string(RUNNER) + "," + GATES + "," + PULSE);
    ASSERT_TRUE(result) << result.error;

    Animator* runner = At<Animator>("Runner");
    ASSERT_NE(runner, nullptr);
    ASSERT_NE(runner->Controller(), nullptr);
    EXPECT_EQ(runner->Controller()->Name(), "humanoid");
    EXPECT_EQ(runner->LayerCount(), HumanoidController::LAYER_COUNT);
    TurnToFinish* hook = runner->GetBehaviour<TurnToFinish>();
    ASSERT_NE(hook, nullptr);
    // Enters the get-up directly, so the exit counted below comes from the state running to its
    // end and not from another state request.
    runner->Play(HumanoidController::GET_UP_FRONT, HumanoidController::GET_UP);
    Frames(200); // the whole get-up
    EXPECT_EQ(hook->exits, 1);

    ClipPlayer* gates = At<ClipPlayer>("Gates");
    ASSERT_NE(gates, nullptr);
    gates->Play();
    Frames(100);
    EXPECT_THAT(At<EventProbe>("Gates")->calls, ::testing::ElementsAre("Say open"));
    // An angle of -100 may be read back as 260, which is the same rotation. DeltaAngle takes the
    // shorter way round, 260 - 360 = -100, so both readings pass.
    EXPECT_NEAR(core::DeltaAngle(0, gates->GetTransform().Find("LeftDoor")->LocalEulerAngles().y), -100, 1e-3f);

    ClipPlayer* pulse = At<ClipPlayer>("Bottle");
    ASSERT_NE(pulse, nullptr);
    // Nothing has called Play on this one: it runs because the scene file sets playAutomatically.
    EXPECT_TRUE(pulse->IsPlaying());
    // Fixes the clip at a known time and then writes that pose to the transform, so the check does
    // not depend on how far the frames above have carried the loop.
    pulse->SetTime("Bump", 0.25f);
    pulse->Sample();
    EXPECT_NEAR(pulse->GetTransform().LocalScale().y, 1.25f, 1e-4f); // the preset's peak, on every axis
}

TEST_F(AnimationSceneTest, BadAnimationDataFailsTheLoadNamingTheMember) {
    // Pairs a scene object with the part of the error text that has to name the fault. The member
    // "lenght" must stay misspelt, since it stands for a member the clip does not have.
    struct Case {
        const char* objects;
        const char* message;
    } cases[] = {
        {R"({"name": "R", "components": [{"type": "Animator", "fields": {"controller": "robot"}}]})",
         "unknown animator controller \"robot\" (known: humanoid"},
        {R"({"name": "R", "components": [{"type": "Animator", "fields": {"avatar": 3}}]})", "expected skeleton name"},
        {R"({"name": "R", "components": [{"type": "Animator", "fields": {"stateBehaviours": [{"state": "A", "type": "Nope"}]}}]})",
         "unknown state behaviour type \"Nope\""},
        {R"({"name": "G", "components": [{"type": "ClipPlayer", "fields": {"clips": [{"name": "A", "wrapMode": "sometimes"}]}}]})",
         "expected wrap mode (once, loop, pingPong or clampForever)"},
        {R"({"name": "G", "components": [{"type": "ClipPlayer", "fields": {"clips": [{"name": "A", "lenght": 2}]}}]})",
         "no member 'lenght' in PropertyClip"},
        {R"({"name": "G", "components": [{"type": "ClipPlayer", "fields": {"clips": [{"name": "A", "tracks": [
            {"property": "Transform.localScale", "curve": [[0, 1], [0, 2]]}]}]}}]})",
         "key 1: time 0 is not after the previous key's 0"},
        {R"({"name": "G", "components": [{"type": "ClipPlayer", "fields": {"clips": [{"name": "A", "events": [
            {"time": 1, "function": "Say", "argument": [1, 2]}]}]}}]})",
         "expected bool, number or text"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.message);
        core::SceneResult result = Load(k.objects);
        EXPECT_FALSE(result);
        EXPECT_THAT(result.error, HasSubstr(k.message));
        // Matches the file name scene.json, so the message has to lead to the file as well as to
        // the fault.
        EXPECT_THAT(result.error, HasSubstr("scene"));
    }
}

} // namespace
} // namespace lurch::engine::animation::testing
