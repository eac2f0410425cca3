// SceneManager: the build list, immediate and end-of-frame loads, held activation, unloading
// and its notification, and the persistent set across replacing loads.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/Transform.h"
#include "tests/engine/core/SceneTestSupport.h"

namespace lurch::engine::core::scenetest {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// No expectation below depends on the length of a step, only on how many times Frame is called.
constexpr double FRAME = 1.0 / 60;

// Three scenes go into the build list, so root, street and park are also known as indices 0, 1 and
// 2. The fourth, sign, is on disk but not listed, so the tests load it by its path.
class SceneLoadTest : public SceneFixture {
protected:
    // SceneFixture's constructor has already pointed the content root at the temporary folder, so
    // the relative paths given to SetBuildList name the files written here.
    SceneLoadTest() {
        // Keeper is persistent and so survives the scene that brought it. Its speed of 3 differs
        // from Mover's default of 1, so a Reader that sees 3 must have reached this very object.
        Write("scenes/root.json", R"({"objects": [
            {"name": "Keeper", "persistent": true, "components": [{"type": "Mover", "fields": {"speed": 3}}]},
            {"name": "Menu", "components": [{"type": "Mover", "fields": {"next": "/Keeper"}}]}
        ]})");
        // Both references name Keeper, which comes from root.json, so the tests that load street
        // load root first. Lights carries a Reader, which writes nothing to the journal; street
        // therefore adds one "Awake" entry, for Road.
        Write("scenes/street.json", R"({"objects": [
            {"name": "Road", "components": [{"type": "Mover", "fields": {"next": "/Keeper"}}]},
            {"name": "Lights", "components": [{"type": "Reader", "fields": {"source": "/Keeper"}}]}
        ]})");
        // Reaches into the root scene's Menu: fine beside it, impossible in its place.
        Write("scenes/sign.json", R"({"objects": [
            {"name": "Sign", "components": [{"type": "Reader", "fields": {"source": "/Menu"}}]}]})");
        // Bench refers to nothing outside its own file, so park can be loaded with no other scene
        // present.
        Write("scenes/park.json", R"({"objects": [{"name": "Bench", "components": [{"type": "Mover"}]}]})");
        Scenes().SetBuildList({"scenes/root.json", "scenes/street.json", "scenes/park.json"});
    }

    // Names come back in the order LoadedScenes gives them, and callers compare with ElementsAre,
    // so the order of scenes is checked along with the set.
    std::vector<std::string> SceneNames() {
        std::vector<std::string> names;
        for (const SceneInfo& s : runtime.Scenes().LoadedScenes()) names.push_back(s.name);
        return names;
    }
};

// ResolveScenePath is checked first, without loading anything; the loads after it show how the
// same kinds of request succeed or fail.
TEST_F(SceneLoadTest, ScenesAreNamedByBuildIndexNameOrPath) {
    struct Case {
        std::string scene;
        int index;
        bool found;
    };
    // "1" and "street" both lead to entry 1, and "./scenes/root.json" matches entry 0 despite its
    // other spelling. "scenes/other.json" is accepted as a path with index -1 although no such
    // file exists, since resolving does not look at the disk. "3" is one past the end of a list of
    // three.
    const std::vector<Case> cases = {
        {"1", 1, true},           {"street", 1, true}, {"scenes/park.json", 2, true}, {"./scenes/root.json", 0, true},
        {"scenes/other.json", -1, true}, {"3", -1, false},   {"streeet", -1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        // Neither a valid index nor -1, so a call that left the output unwritten would fail the
        // comparison.
        int index = 99;
        std::filesystem::path path = Scenes().ResolveScenePath(c.scene, &index);
        EXPECT_EQ(index, c.index);
        EXPECT_EQ(!path.empty(), c.found);
    }
    // Asked for by digits alone, yet the scene must report the name taken from its file and its
    // place in the list.
    SceneResult loaded = Scenes().LoadScene("2", LoadMode::Additive);
    ASSERT_TRUE(loaded) << loaded.error;
    const SceneInfo* info = Scenes().GetScene(loaded.sceneId);
    EXPECT_EQ(info->name, "park");
    EXPECT_EQ(info->buildIndex, 2);

    // Three kinds of failure keep distinct messages: an unknown name, a number beyond the list,
    // and a path that resolved above but has no file behind it.
    SceneResult missing = Scenes().LoadScene("streeet");
    EXPECT_THAT(missing.error, HasSubstr("Scene 'streeet' is neither in the build list nor a path"));
    EXPECT_THAT(Scenes().LoadScene("7").error, HasSubstr("build index 7 is outside the build list (3 scenes)"));
    EXPECT_THAT(Scenes().LoadScene("scenes/other.json").error, HasSubstr("no such file"));
}

// A new runtime holds one empty scene called "Untitled". Even an additive load drops it, and the
// loaded scene takes over as the active one.
TEST_F(SceneLoadTest, FirstLoadReplacesTheEmptyUntitledSceneAsActive) {
    EXPECT_THAT(SceneNames(), ElementsAre("Untitled"));
    SceneResult root = Scenes().LoadScene("root", LoadMode::Additive);
    ASSERT_TRUE(root) << root.error;
    EXPECT_THAT(SceneNames(), ElementsAre("root"));
    EXPECT_EQ(Scenes().GetActiveScene()->id, root.sceneId);

    ASSERT_TRUE(Scenes().LoadScene("park", LoadMode::Additive));
    EXPECT_THAT(SceneNames(), ElementsAre("root", "park"));
    EXPECT_EQ(Scenes().GetActiveScene()->id, root.sceneId) << "an additive load leaves the active scene";
    // Objects made by code go to the active scene, so this confirms from the outside that root
    // still holds that role after park came in.
    EXPECT_EQ(runtime.CreateObject("Spawned").SceneId(), root.sceneId);
}

// The counterpart of the previous case: one object in "Untitled" is enough to keep that scene, and
// to keep it active.
TEST_F(SceneLoadTest, AnUntitledSceneWithObjectsStaysActiveBesideAnAdditiveLoad) {
    int untitled = Scenes().GetActiveScene()->id;
    runtime.CreateObject("Made by code");
    ASSERT_TRUE(Scenes().LoadScene("park", LoadMode::Additive));
    EXPECT_THAT(SceneNames(), ElementsAre("Untitled", "park"));
    EXPECT_EQ(Scenes().GetActiveScene()->id, untitled);
}

// References of a scene loaded additively are resolved against everything already loaded, and
// sceneLoaded is raised once the new objects have run Awake.
TEST_F(SceneLoadTest, AdditiveLoadsGoBesideAndReachIntoTheOtherScenes) {
    std::vector<std::string> seenAtLoad;
    // Each note records the journal's length at the moment of the event. Just Mover writes to the
    // journal, so root brings it to 2 (Keeper, Menu), street to 3 (Road), and sign, which holds a
    // Reader, leaves it at 3.
    Scenes().sceneLoaded.AddListener([&](SceneInfo info, LoadMode mode) {
        EXPECT_EQ(mode, LoadMode::Additive);
        seenAtLoad.push_back(info.name + ": " + std::to_string(Journal().size()) + " awake");
    });
    ASSERT_TRUE(Scenes().LoadScene("root", LoadMode::Additive));
    ASSERT_TRUE(Scenes().LoadScene("street", LoadMode::Additive));
    // Changed on the live object after loading. Sign can then read 6 only from the running Menu,
    // not from the scene file or the default of 1.
    ComponentAt<Mover>("Menu")->speed = 6;
    SceneResult sign = Scenes().LoadScene("scenes/sign.json", LoadMode::Additive);
    ASSERT_TRUE(sign) << sign.error;

    EXPECT_THAT(SceneNames(), ElementsAre("root", "street", "sign"));
    EXPECT_THAT(ObjectPaths(), ElementsAre("Keeper", "Menu", "Road", "Lights", "Sign"));
    EXPECT_EQ(ComponentAt<Mover>("Road")->next.Get(), ComponentAt<Mover>("Keeper"));
    EXPECT_FLOAT_EQ(ComponentAt<Reader>("Lights")->seenSpeed, 3);
    EXPECT_FLOAT_EQ(ComponentAt<Reader>("Sign")->seenSpeed, 6) << "read the root scene's Menu in Awake";
    EXPECT_THAT(seenAtLoad, ElementsAre("root: 2 awake", "street: 3 awake", "sign: 3 awake"))
        << "raised after the scene woke";
}

// The same file loads beside root in the previous case. With LoadMode::Single, Menu belongs to
// what is being replaced and does not count as a target. The failure has to show before anything
// is destroyed, so root and its objects are still there afterwards.
TEST_F(SceneLoadTest, ASingleLoadCannotReachIntoTheScenesItReplaces) {
    ASSERT_TRUE(Scenes().LoadScene("root"));
    SceneResult sign = Scenes().LoadScene("scenes/sign.json", LoadMode::Single);
    EXPECT_THAT(sign.error, HasSubstr("no top-level object 'Menu'"));
    EXPECT_THAT(SceneNames(), ElementsAre("root"));
    EXPECT_THAT(ObjectPaths(), ElementsAre("Keeper", "Menu"));
}

// The order under check is: old objects destroyed, each old scene reported, and the persistent set
// left alive for the new scene to refer to.
TEST_F(SceneLoadTest, SingleLoadKeepsOnlyThePersistentSetAndReportsEachUnloadedSceneAfterItsObjectsAreGone) {
    ASSERT_TRUE(Scenes().LoadScene("root"));
    ASSERT_TRUE(Scenes().LoadScene("park", LoadMode::Additive));
    // Held as Ref rather than as raw pointers because they are asked about after the objects may
    // be gone; a Ref then tests false instead of dangling.
    Ref<Mover> keeper(ComponentAt<Mover>("Keeper"));
    Ref<Mover> menu(ComponentAt<Mover>("Menu"));
    Ref<Mover> bench(ComponentAt<Mover>("Bench"));
    ASSERT_TRUE(keeper && menu && bench);
    // Keeper does not carry root's id although root.json created it, which is why replacing root
    // leaves it alone.
    EXPECT_EQ(keeper->GetSceneObject().SceneId(), SceneObject::PERSISTENT_SCENE);

    std::vector<std::string> unloaded;
    // Runs once for root and once for park. Menu stands for root's objects and Bench for park's;
    // by then GetScene no longer knows the id, so a listener has to work from the info it is
    // handed.
    Scenes().sceneUnloaded.AddListener([&](SceneInfo info) {
        unloaded.push_back(info.name);
        EXPECT_FALSE(info.name == "root" ? menu : bench) << "a scene's objects are gone before its notification";
        EXPECT_TRUE(keeper);
        EXPECT_EQ(Scenes().GetScene(info.id), nullptr);
    });
    // Drops the "Awake" entries of root and park, so that the journal shows the replacing load
    // alone.
    Journal().clear();
    SceneResult street = Scenes().LoadScene("street", LoadMode::Single);
    ASSERT_TRUE(street) << street.error;

    EXPECT_THAT(unloaded, ElementsAre("root", "park"));
    EXPECT_THAT(SceneNames(), ElementsAre("street"));
    EXPECT_EQ(Scenes().GetActiveScene()->id, street.sceneId);
    EXPECT_THAT(ObjectPaths(), ElementsAre("Keeper", "Road", "Lights"));
    EXPECT_TRUE(keeper);
    EXPECT_EQ(ComponentAt<Mover>("Road")->next.Get(), keeper.Get()) << "the new scene reaches the persistent set";
    // Old objects go before new ones wake. Keeper has no entry because it was neither destroyed
    // nor woken again, and Road shows 1 because street.json sets no speed for it.
    EXPECT_THAT(Journal(), ElementsAre("Destroy Menu", "Destroy Bench", "Awake Road speed=1"));
}

// Awake and Start are a frame apart: the load is carried out at the end of the first Frame, and
// the component starts during the second.
TEST_F(SceneLoadTest, AsyncLoadCompletesAtTheEndOfTheFrameAndStartsOnTheNext) {
    auto op = Scenes().LoadSceneAsync("park", LoadMode::Additive);
    int completions = 0;
    // Adding the listener after the request is in time, because the operation cannot complete
    // before a Frame has run.
    op->completed.AddListener([&] { ++completions; });
    EXPECT_FALSE(op->IsDone());
    EXPECT_EQ(ObjectAt("Bench"), nullptr);

    runtime.Frame(FRAME);
    ASSERT_TRUE(op->IsDone());
    EXPECT_FALSE(op->Failed()) << op->Result().error;
    EXPECT_FLOAT_EQ(op->Progress(), 1);
    EXPECT_EQ(completions, 1);
    EXPECT_THAT(Journal(), ElementsAre("Awake Bench speed=1"));
    EXPECT_FALSE(ComponentAt<Mover>("Bench")->HasStarted());
    runtime.Frame(FRAME);
    EXPECT_TRUE(ComponentAt<Mover>("Bench")->HasStarted());
}

// Operations are carried out in the order they were asked for. One held load at the front
// therefore stops the load and the unload queued after it, though neither of those is held itself.
TEST_F(SceneLoadTest, HeldActivationWaitsAndHoldsEveryLaterOperationBehindIt) {
    ASSERT_TRUE(Scenes().LoadScene("root"));
    auto held = Scenes().LoadSceneAsync("street", LoadMode::Additive);
    // Set after the call, which is early enough since nothing is activated until the end of a
    // frame.
    held->allowSceneActivation = false;
    auto behind = Scenes().LoadSceneAsync("park", LoadMode::Additive);
    auto unloadBehind = Scenes().UnloadSceneAsync(Scenes().GetSceneByName("root")->id);

    for (int i = 0; i < 3; ++i) {
        runtime.Frame(FRAME);
        EXPECT_FALSE(held->IsDone());
        // A held load stops at 0.9 and stays there on every frame; the value 1 is reached with
        // completion.
        EXPECT_FLOAT_EQ(held->Progress(), 0.9f);
        EXPECT_FALSE(behind->IsDone());
        EXPECT_FALSE(unloadBehind->IsDone());
    }
    EXPECT_THAT(SceneNames(), ElementsAre("root"));
    EXPECT_THAT(ObjectPaths(), ElementsAre("Keeper", "Menu"));

    held->allowSceneActivation = true;
    EXPECT_FALSE(held->IsDone()) << "allowing completes it at the end of the frame, not at once";
    // One frame clears the whole queue once its head may proceed: street enters, park enters, then
    // root is unloaded. Menu goes with root, while Keeper stays in the persistent set.
    runtime.Frame(FRAME);
    EXPECT_TRUE(held->IsDone());
    EXPECT_TRUE(behind->IsDone());
    EXPECT_TRUE(unloadBehind->IsDone());
    EXPECT_FALSE(held->Failed() || behind->Failed() || unloadBehind->Failed());
    EXPECT_THAT(SceneNames(), ElementsAre("street", "park"));
    EXPECT_THAT(ObjectPaths(), ElementsAre("Keeper", "Road", "Lights", "Bench"));
}

// The request destroys nothing by itself. Objects go at the end of the frame, and the notification
// follows them.
TEST_F(SceneLoadTest, UnloadDestroysAtTheEndOfTheFrameThenNotifies) {
    ASSERT_TRUE(Scenes().LoadScene("root"));
    SceneResult street = Scenes().LoadScene("street", LoadMode::Additive);
    ASSERT_TRUE(street);
    Ref<Mover> road(ComponentAt<Mover>("Road"));
    std::vector<std::string> notes;
    // Looks for the old objects in two ways, through a Ref and through a search by path, so
    // neither may still find one. The build index in the note shows that the info stays complete
    // after the scene is gone.
    Scenes().sceneUnloaded.AddListener([&](SceneInfo info) {
        notes.push_back(info.name + " #" + std::to_string(info.buildIndex) + (road ? " road alive" : " road gone") +
                        (runtime.Find("Lights") ? " lights alive" : " lights gone"));
    });
    auto op = Scenes().UnloadSceneAsync(street.sceneId);
    EXPECT_TRUE(road);
    EXPECT_THAT(notes, ElementsAre());
    runtime.Frame(FRAME);
    EXPECT_TRUE(op->IsDone());
    EXPECT_THAT(notes, ElementsAre("street #1 road gone lights gone"));
    EXPECT_THAT(SceneNames(), ElementsAre("root"));
    EXPECT_THAT(ObjectPaths(), ElementsAre("Keeper", "Menu"));
}

// A request that cannot be met still returns an operation, which finishes as failed and carries
// the reason.
TEST_F(SceneLoadTest, ImpossibleUnloadsAndFailedAsyncLoadsReportAndChangeNothing) {
    SceneResult root = Scenes().LoadScene("root");
    ASSERT_TRUE(root);
    // Mover describes no member called "x", so the file is valid JSON but cannot be applied.
    Write("scenes/broken.json", R"({"objects": [{"name": "X", "components": [{"type": "Mover", "fields": {"x": 1}}]}]})");
    // Three different refusals: the last remaining scene, an id that no scene has, and the
    // persistent set, which has an id but is not a scene to unload.
    auto onlyScene = Scenes().UnloadSceneAsync(root.sceneId);
    auto noScene = Scenes().UnloadSceneAsync(999);
    auto persistent = Scenes().UnloadSceneAsync(SceneObject::PERSISTENT_SCENE);
    auto broken = Scenes().LoadSceneAsync("scenes/broken.json", LoadMode::Additive);
    runtime.Frame(FRAME);
    // All four finish in the same frame, so a failed operation does not block those queued behind
    // it.
    for (auto& op : {onlyScene, noScene, persistent, broken}) {
        EXPECT_TRUE(op->IsDone());
        EXPECT_TRUE(op->Failed());
    }
    EXPECT_THAT(onlyScene->Result().error, HasSubstr("only loaded scene"));
    EXPECT_THAT(noScene->Result().error, HasSubstr("No loaded scene has id 999"));
    EXPECT_THAT(broken->Result().error, HasSubstr("Member 'x' on target X (Mover) is neither a field nor property"));
    // The failed load is written to the log as well, for callers that never look at the operation.
    EXPECT_TRUE(log.Contains("Member 'x' on target X (Mover)", LogLevel::Error));
    EXPECT_THAT(SceneNames(), ElementsAre("root"));
    EXPECT_THAT(ObjectPaths(), ElementsAre("Keeper", "Menu"));
}

// The swap the game does between races: unload the old location; once it is reported gone,
// start the new one held back until a loading screen has run for a while, then let it in.
TEST_F(SceneLoadTest, LocationSwapBehindAHeldLoad) {
    ASSERT_TRUE(Scenes().LoadScene("root"));
    SceneResult street = Scenes().LoadScene("street", LoadMode::Additive);
    ASSERT_TRUE(street);
    std::shared_ptr<SceneLoadOperation> next;
    // Stays -1 until the listener has run, so the later check for 1 proves that the request was
    // made during the first frame.
    int requestedAtFrame = -1;
    Scenes().sceneUnloaded.AddListener([&](SceneInfo info) {
        // Index 1 is street; the unloading of another scene must not start the swap.
        if (info.buildIndex != 1) return;
        next = Scenes().LoadSceneAsync("2", LoadMode::Additive);
        // Set in the same callback that makes the request, so no frame can end with the load still
        // free to activate.
        next->allowSceneActivation = false;
        requestedAtFrame = int(runtime.GetTime().frameCount);
    });
    (void)Scenes().UnloadSceneAsync(street.sceneId);
    runtime.Frame(FRAME);
    ASSERT_TRUE(next);
    EXPECT_EQ(requestedAtFrame, 1);
    // Ten frames pass without the held load activating; releasing it then takes one more frame.
    for (int frame = 0; frame < 10; ++frame) runtime.Frame(FRAME); // the loading screen
    EXPECT_FALSE(next->IsDone());
    EXPECT_EQ(ObjectAt("Bench"), nullptr);
    next->allowSceneActivation = true;
    runtime.Frame(FRAME);
    ASSERT_TRUE(next->IsDone());
    EXPECT_THAT(SceneNames(), ElementsAre("root", "park"));
    EXPECT_THAT(ObjectPaths(), ElementsAre("Keeper", "Menu", "Bench"));
}

// A load requested from a completion callback is not taken up by the pass that raised the
// callback. The second operation exists after frame one but is done after frame two.
TEST_F(SceneLoadTest, LoadsStartedWhileOperationsCompleteWaitForTheNextFrame) {
    std::shared_ptr<SceneLoadOperation> second;
    auto first = Scenes().LoadSceneAsync("root");
    first->completed.AddListener([&] { second = Scenes().LoadSceneAsync("park", LoadMode::Additive); });
    runtime.Frame(FRAME);
    ASSERT_TRUE(first->IsDone() && second);
    EXPECT_FALSE(second->IsDone());
    runtime.Frame(FRAME);
    EXPECT_TRUE(second->IsDone());
    EXPECT_THAT(SceneNames(), ElementsAre("root", "park"));
}

} // namespace
} // namespace lurch::engine::core::scenetest
