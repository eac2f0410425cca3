/*
 * Fixes the order in which components hear their hooks, from creation through frames to
 * destruction. Recorder writes each hook into one shared journal, and a test creates or changes
 * objects, runs frames and compares what Take hands back. Take also empties the journal, so each
 * comparison covers just what happened since the last one. Further small components create objects
 * from within a hook, keep running while the world is held, or count the steps of a coroutine. The
 * length of a frame matters throughout, because it decides how many fixed steps run.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"

using namespace lurch::engine::core;

namespace {

// Kept outside the fixture so that hooks called while a runtime is being torn down still have
// somewhere to write, and can be read afterwards.
std::vector<std::string> journal;

// Writes every hook it receives, tagged with its object name.
class Recorder : public Component {
public:
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void Note(const char* hook) { journal.push_back(GetSceneObject().Name() + "." + hook); }
};

// Creates another object from its Update, once.
class Spawner : public Component {
public:
    void Update() override {
        // Without this a new child would appear on each frame and disturb the expected entries.
        if (spawned) return;
        spawned = true;
        GetRuntime().CreateObject("child").AddComponent<Recorder>();
    }
    bool spawned = false;
};

class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Drops what the previous test's runtime wrote while it was destroyed.
        journal.clear();
        // A frame of 0.25 thus holds exactly one fixed step. Frames of 0.1 hold none until their
        // sum reaches 0.25, which is why short tests using two of them expect no FixedUpdate.
        runtime.GetTime().fixedDeltaTime = 0.25;
    }
    std::vector<std::string> Take() {
        auto out = journal;
        journal.clear();
        return out;
    }
    // Only the OnDisable and OnDestroy entries.
    std::vector<std::string> TakeEndings() {
        std::vector<std::string> out;
        for (const std::string& entry : Take())
            if (entry.ends_with(".OnDisable") || entry.ends_with(".OnDestroy")) out.push_back(entry);
        return out;
    }
    Runtime runtime;
};

TEST_F(LifecycleTest, AwakeOnCreationStartBeforeFirstFrameThenFrameOrder) {
    runtime.CreateObject("a").AddComponent<Recorder>();
    // Both hooks run inside AddComponent, before any frame. Start waits for the first one.
    EXPECT_EQ(Take(), (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
    runtime.Frame(0.25);
    EXPECT_EQ(Take(), (std::vector<std::string>{"a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate"}));
}

TEST_F(LifecycleTest, ComponentCreatedDuringAFrameStartsOnTheNext) {
    runtime.CreateObject("spawner").AddComponent<Spawner>();
    runtime.Frame(0.1);
    // The child is made in the middle of the Update stage, yet gets neither Update nor LateUpdate
    // in that frame, as it has not had its Start.
    EXPECT_EQ(Take(), (std::vector<std::string>{"child.Awake", "child.OnEnable"}));
    runtime.Frame(0.1);
    EXPECT_EQ(Take(), (std::vector<std::string>{"child.Start", "child.Update", "child.LateUpdate"}));
}

TEST_F(LifecycleTest, DestructionIsDeferredToTheEndOfTheFrameAndRefsEmpty) {
    SceneObject& a = runtime.CreateObject("a");
    Recorder& rec = a.AddComponent<Recorder>();
    Ref<Recorder> ref(&rec);
    Ref<SceneObject> objRef(&a);
    // Gets Start and the first Update out of the way, so that the entries after Destroy come from
    // the destruction alone.
    runtime.Frame(0.1);
    Take();
    runtime.Destroy(&a);
    EXPECT_TRUE(ref) << "still there until the frame ends";
    EXPECT_EQ(Take(), std::vector<std::string>{});
    runtime.Frame(0.1);
    // Pending destruction skips the rest of the frame's hooks, then the object goes.
    EXPECT_EQ(Take(), (std::vector<std::string>{"a.OnDisable", "a.OnDestroy"}));
    EXPECT_FALSE(ref);
    EXPECT_FALSE(objRef);
    EXPECT_EQ(runtime.Find("a"), nullptr);
}

TEST_F(LifecycleTest, ChildrenAreDestroyedWithTheirParent) {
    SceneObject& parent = runtime.CreateObject("p");
    SceneObject& child = runtime.CreateObject("c", &parent.GetTransform());
    child.AddComponent<Recorder>();
    Ref<SceneObject> childRef(&child);
    Take();
    runtime.Destroy(&parent);
    runtime.Frame(0.1);
    EXPECT_FALSE(childRef);
    // Only the parent was passed to Destroy, but the child hears the same two hooks as if it had
    // been named itself.
    EXPECT_EQ(Take(), (std::vector<std::string>{"c.OnDisable", "c.OnDestroy"}));
}

// Destroyed at the end of a frame, at once, or with the runtime: the same order, parents
// first, and what is not destroyed keeps its place.
TEST_F(LifecycleTest, EveryWayOfDestroyingNotifiesParentsFirstAndKeepsTheRest) {
    enum class Way { AtFrameEnd, Immediate, Teardown };
    for (Way way : {Way::AtFrameEnd, Way::Immediate, Way::Teardown}) {
        SCOPED_TRACE(int(way));
        // Held by pointer so that the teardown case can end the runtime in the middle of the test.
        auto local = std::make_unique<Runtime>();
        SceneObject& before = local->CreateObject("before");
        SceneObject& parent = local->CreateObject("p");
        parent.AddComponent<Recorder>();
        // Has no Recorder, so it never shows in the journal. It is there to prove that removing
        // its siblings leaves it attached to the parent.
        SceneObject& keep = local->CreateObject("keep", &parent.GetTransform());
        for (const char* name : {"c1", "c2"})
            local->CreateObject(name, &parent.GetTransform()).AddComponent<Recorder>();
        // Created after c2 but placed under c1. Its entries come before those of c2 when the whole
        // tree goes, which shows that the order follows the hierarchy and not the time of
        // creation.
        local->CreateObject("c1k", parent.GetTransform().Find("c1")).AddComponent<Recorder>();
        SceneObject& after = local->CreateObject("after");
        local->Frame(0.1);
        Take();

        if (way == Way::AtFrameEnd) {
            // Queued child first, then the other with its own child: each hears in the order queued.
            local->Destroy(&parent.GetTransform().Find("c2")->GetSceneObject());
            local->Destroy(&parent.GetTransform().Find("c1")->GetSceneObject());
            local->Frame(0.1);
            // Each queued object is finished with its subtree before the next begins: c2 is
            // through before c1 starts. Within the subtree of c1 both objects are disabled before
            // either hears OnDestroy.
            EXPECT_EQ(TakeEndings(), (std::vector<std::string>{"c2.OnDisable", "c2.OnDestroy", "c1.OnDisable",
                                                        "c1k.OnDisable", "c1.OnDestroy", "c1k.OnDestroy"}));
            ASSERT_EQ(parent.GetTransform().ChildCount(), 1);
            EXPECT_EQ(&parent.GetTransform().GetChild(0), &keep.GetTransform());
            local->Destroy(&parent);
            local->Frame(0.1);
        } else if (way == Way::Immediate) {
            local->DestroyImmediate(&parent);
        } else {
            local.reset();
        }
        // In the first case c1 and c2 went a frame earlier, so only the parent's entries are left.
        // The other two ways take the whole tree in one go: OnDisable runs through all of it, then
        // OnDestroy does.
        std::vector<std::string> expected = {"p.OnDisable", "p.OnDestroy"};
        if (way != Way::AtFrameEnd)
            expected = {"p.OnDisable", "c1.OnDisable", "c1k.OnDisable", "c2.OnDisable",
                        "p.OnDestroy", "c1.OnDestroy", "c1k.OnDestroy", "c2.OnDestroy"};
        EXPECT_EQ(TakeEndings(), expected);
        // After the teardown the references to before and after point at nothing, so they may be
        // used only while the runtime exists.
        if (local) {
            std::vector<Transform*> roots = local->RootsOf(before.SceneId());
            EXPECT_EQ(roots, (std::vector<Transform*>{&before.GetTransform(), &after.GetTransform()}));
            EXPECT_EQ(local->AllObjects(), (std::vector<SceneObject*>{&before, &after}));
        }
    }
}

// A child made under an object while it is being destroyed is not freed with it unheard.
class AdoptsOnDestroy : public Component {
public:
    void OnDestroy() override { GetRuntime().CreateObject("late", &GetTransform()).AddComponent<Recorder>(); }
};

TEST_F(LifecycleTest, ChildMadeDuringOnDestroyOutlivesItsParentThenGoesWithTheRuntime) {
    {
        Runtime local;
        SceneObject& parent = local.CreateObject("p");
        parent.AddComponent<AdoptsOnDestroy>();
        local.DestroyImmediate(&parent);
        SceneObject* late = local.Find("late");
        ASSERT_NE(late, nullptr);
        // The new object is cut loose and becomes a root, so its path is just its own name. The
        // parent reference must not be used from here on.
        EXPECT_EQ(late->GetTransform().Parent(), nullptr);
        EXPECT_EQ(late->Path(), "late");
        // Clears what the late object wrote when it was created, leaving only the entries from the
        // end of the scope.
        Take();
    }
    EXPECT_EQ(Take(), (std::vector<std::string>{"late.OnDisable", "late.OnDestroy"}));
}

TEST_F(LifecycleTest, DeactivationDisablesTheSubtreeAndReactivationEnablesIt) {
    // The three frames below add up to 0.3 and would reach a step of 0.25. This large step keeps
    // FixedUpdate out of the expected entries.
    runtime.GetTime().fixedDeltaTime = 100;
    SceneObject& parent = runtime.CreateObject("p");
    SceneObject& child = runtime.CreateObject("c", &parent.GetTransform());
    child.AddComponent<Recorder>();
    runtime.Frame(0.1);
    Take();
    parent.SetActive(false);
    EXPECT_FALSE(child.ActiveInHierarchy());
    runtime.Frame(0.1);
    // The child hears OnDisable although only its parent was switched off, and the frame that
    // follows brings it no Update.
    EXPECT_EQ(Take(), (std::vector<std::string>{"c.OnDisable"}));
    parent.SetActive(true);
    runtime.Frame(0.1);
    // Awake and Start belong to the first activation and do not come again.
    EXPECT_EQ(Take(), (std::vector<std::string>{"c.OnEnable", "c.Update", "c.LateUpdate"}));
}

TEST_F(LifecycleTest, ComponentOnInactiveObjectAwakesWhenFirstActivated) {
    SceneObject& a = runtime.CreateObject("a");
    a.SetActive(false);
    a.AddComponent<Recorder>();
    runtime.Frame(0.1);
    EXPECT_EQ(Take(), std::vector<std::string>{});
    a.SetActive(true);
    // Both hooks run inside SetActive, without waiting for a frame. The frame that passed while
    // the object was inactive did not use up its Start, which follows on the next one.
    EXPECT_EQ(Take(), (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
    runtime.Frame(0.1);
    EXPECT_EQ(Take(), (std::vector<std::string>{"a.Start", "a.Update", "a.LateUpdate"}));
}

TEST_F(LifecycleTest, BatchHoldsAwakeUntilItCloses) {
    runtime.BeginBatch();
    runtime.CreateObject("a").AddComponent<Recorder>();
    runtime.CreateObject("b").AddComponent<Recorder>();
    EXPECT_TRUE(journal.empty());
    runtime.EndBatch();
    // Components wake in the order they were added, and each is enabled before the next one wakes.
    EXPECT_EQ(Take(), (std::vector<std::string>{"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable"}));
}

TEST_F(LifecycleTest, FixedStepsFollowScaledTimeWithAnAccumulator) {
    runtime.CreateObject("a").AddComponent<Recorder>();
    // Uses up Start and leaves 0.01 in the accumulator, the amount the sums below begin with.
    runtime.Frame(0.01);
    Take();
    auto fixedCount = [&] {
        int n = 0;
        // Reading through Take empties the journal, so each count covers only the frames since the
        // previous call.
        for (auto& e : Take()) n += e == "a.FixedUpdate";
        return n;
    };
    runtime.Frame(0.3); // 0.01 + 0.3 holds one step of 0.25, 0.06 carries over
    EXPECT_EQ(fixedCount(), 1);
    runtime.Frame(0.2); // 0.06 + 0.2
    EXPECT_EQ(fixedCount(), 1);
    runtime.Frame(0.2); // 0.01 + 0.2
    EXPECT_EQ(fixedCount(), 0);
    runtime.Frame(5.0); // a stalled frame counts as a third of a second: 0.21 + 0.333
    // 0.21 + 0.333 = 0.543 holds two steps of 0.25 and leaves about 0.043.
    EXPECT_EQ(fixedCount(), 2);
    EXPECT_FLOAT_EQ(Time::DeltaTime(), 1.0f / 3.0f);
    Time::SetTimeScale(0);
    // At scale 0 the frame adds nothing to the accumulator, and the rest of 0.043 stays.
    runtime.Frame(0.3);
    EXPECT_EQ(fixedCount(), 0);
    Time::SetTimeScale(2);
    // Doubled by the scale, 0.125 counts as 0.25. With the 0.043 left over that makes 0.293,
    // enough for one step.
    runtime.Frame(0.125);
    EXPECT_EQ(fixedCount(), 1);
    EXPECT_FLOAT_EQ(Time::UnscaledDeltaTime(), 0.125f);
    EXPECT_FLOAT_EQ(Time::DeltaTime(), 0.25f);
}

TEST_F(LifecycleTest, StageHooksRunAtTheirPlaceInTheFrame) {
    runtime.CreateObject("a").AddComponent<Recorder>();
    Take();
    runtime.AddStageHook(FrameStage::PumpEvents, [] { journal.push_back("pump"); });
    runtime.AddStageHook(FrameStage::PhysicsStep, [] { journal.push_back("physics"); });
    runtime.AddStageHook(FrameStage::UiDispatch, [] { journal.push_back("ui"); });
    runtime.AddStageHook(FrameStage::Animate, [] { journal.push_back("animate"); });
    runtime.AddStageHook(FrameStage::Render, [] { journal.push_back("render"); });
    runtime.AddStageHook(FrameStage::EndOfFrame, [] { journal.push_back("end"); });
    // A single fixed step, so the physics hook shows once, right after the FixedUpdate of the same
    // step.
    runtime.Frame(0.25);
    EXPECT_EQ(Take(), (std::vector<std::string>{"pump", "a.Start", "a.FixedUpdate", "physics", "ui", "a.Update",
                                                "animate", "a.LateUpdate", "render", "end"}));
}

// Looks on while the world is held.
class Onlooker : public Recorder {
public:
    // Covers Update and LateUpdate: in a held frame not even this component gets a FixedUpdate.
    bool RunsWhileHeld() const override { return true; }
};

class Ticking : public Component {
public:
    Coroutine Tick() {
        for (;;) {
            ++ticks;
            co_await NextFrame();
        }
    }
    int ticks = 0;
};

TEST_F(LifecycleTest, AHeldFrameRunsOnlyTheOnlookersAndTheHooksThatShowAndFeedTheWorld) {
    runtime.CreateObject("a").AddComponent<Recorder>();
    runtime.CreateObject("w").AddComponent<Onlooker>();
    Ticking& ticking = runtime.CreateObject("t").AddComponent<Ticking>();
    // Starting runs the first tick at once, and the frame before the hold adds the second.
    ticking.StartCoroutine(ticking.Tick());
    for (FrameStage stage : {FrameStage::PumpEvents, FrameStage::PhysicsStep, FrameStage::UiDispatch,
                             FrameStage::Animate, FrameStage::Render, FrameStage::EndOfFrame})
        runtime.AddStageHook(stage, [stage] { journal.push_back("hook" + std::to_string(int(stage))); });
    runtime.Frame(0.25);
    const double gameTime = runtime.GetTime().time;
    const int ticks = ticking.ticks;
    // Set after a normal frame, so that both components have had their Start and the saved time
    // and tick count are the values the hold must preserve.
    runtime.SetHeld(true);
    runtime.CreateObject("late").AddComponent<Recorder>(); // waits for its Start
    Take();
    runtime.Frame(0.25);
    runtime.Frame(0.25);
    // The numbers are those of the stages: hook1 for physics and hook3 for animation are absent,
    // while events, interface, rendering and the end of the frame go on. Of the components only w
    // runs, and the late one does not get its Start.
    const std::vector<std::string> heldFrame = {"hook0", "hook2", "w.Update", "w.LateUpdate", "hook4", "hook5"};
    std::vector<std::string> twice = heldFrame;
    twice.insert(twice.end(), heldFrame.begin(), heldFrame.end());
    EXPECT_EQ(Take(), twice);
    // Compared exactly, since a held frame must not add even a rounding error.
    EXPECT_EQ(runtime.GetTime().time, gameTime) << "scaled time stands still";
    EXPECT_EQ(Time::DeltaTime(), 0.0f);
    EXPECT_FLOAT_EQ(Time::UnscaledDeltaTime(), 0.25f) << "real time goes on";
    EXPECT_EQ(ticking.ticks, ticks) << "no timed sequence resumes";

    runtime.SetHeld(false);
    runtime.Frame(0.25);
    // One FixedUpdate each shows that the held frames left nothing in the accumulator: had their
    // 0.5 counted, three steps would run here. The late object gets its Start now, ahead of that
    // step, and then runs with the others.
    EXPECT_EQ(Take(), (std::vector<std::string>{"hook0", "late.Start", "a.FixedUpdate", "w.FixedUpdate", "late.FixedUpdate",
                                                "hook1",
                                                "hook2", "a.Update", "w.Update", "late.Update", "hook3", "a.LateUpdate",
                                                "w.LateUpdate", "late.LateUpdate", "hook4", "hook5"}));
    EXPECT_EQ(ticking.ticks, ticks + 1);
}

TEST_F(LifecycleTest, FindByNameTagAndType) {
    SceneObject& a = runtime.CreateObject("a");
    a.SetTag("Player");
    SceneObject& b = runtime.CreateObject("b", &a.GetTransform());
    Recorder& rec = b.AddComponent<Recorder>();
    EXPECT_EQ(runtime.Find("b"), &b);
    EXPECT_EQ(runtime.FindWithTag("Player"), &a);
    EXPECT_EQ(runtime.FindObjectOfType<Recorder>(), &rec);
    // The search goes down from a, which has no Recorder of its own, to its child.
    EXPECT_EQ(a.GetComponentInChildren<Recorder>(), &rec);
    // The search upwards begins at the object itself, so b finds its own Transform and not that of
    // its parent.
    EXPECT_EQ(b.GetComponentInParent<Transform>(), &b.GetTransform());
    EXPECT_EQ(&b.GetTransform().Root(), &a.GetTransform());
    b.SetActive(false);
    // An inactive object is left out unless the argument asks for it, as the next line does.
    EXPECT_EQ(runtime.FindObjectOfType<Recorder>(), nullptr);
    EXPECT_EQ(runtime.FindObjectOfType<Recorder>(true), &rec);
}

TEST_F(LifecycleTest, TeardownCallsOnDisableAndOnDestroy) {
    {
        Runtime local;
        local.CreateObject("x").AddComponent<Recorder>();
        Take();
    }
    // No frame ever ran, so the component never had its Start, and still both closing hooks are
    // called.
    EXPECT_EQ(Take(), (std::vector<std::string>{"x.OnDisable", "x.OnDestroy"}));
}

} // namespace
