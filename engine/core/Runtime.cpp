/*
 * Owns the scene objects and steps them through each frame. Objects sit in one list, with a root
 * list per scene beside it; components attached to them are woken at once, or when the outermost
 * batch closes, and behaviours also queue for Start. A frame runs hooks, pending starts, fixed
 * steps, updates and coroutines in a fixed order, then drains the destroy queue and compacts. User
 * callbacks may create or destroy things at almost any point, so loops go by index or over a
 * swapped-out list, and queues hold life tokens, which read empty once their component is gone.
 */
#include "engine/core/Runtime.h"

#include <algorithm>
#include <cassert>

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"

namespace lurch::engine::core {
namespace {
// Runtimes nest like a stack: each remembers the one it replaced, and the newest is current.
Runtime* current = nullptr;
}

// Becomes current before the scene manager is built, so code run by that constructor can already
// reach this runtime through Current().
Runtime::Runtime() : previous(current) {
    current = this;
    sceneManager = std::make_unique<SceneManager>(*this);
}

Runtime::~Runtime() {
    // Teardown is a clean exit: every component gets OnDisable and OnDestroy, top-level
    // objects in creation order; the objects are freed once all have heard.
    Doomed world;
    // The size is read again on each pass because callbacks may append objects. Children are
    // skipped here, being notified with their root.
    for (size_t i = 0; i < objects.size(); ++i)
        if (objects[i] && !objects[i]->GetTransform().Parent())
            NotifyDestroy(*objects[i], world);
    Release(world);
    // What OnDestroy created meanwhile.
    for (size_t i = 0; i < objects.size(); ++i)
        if (objects[i]) DestroyNow(*objects[i]);
    coroutines.StopAll();
    sceneManager.reset();
    objects.clear();
    // Then the hooks, and only then the services they drive: nothing left can reach them.
    hooks.clear();
    services.DestroyOwned();
    if (current == this) current = previous;
}

Runtime& Runtime::Current() {
    assert(current && "no runtime exists");
    return *current;
}

Runtime* Runtime::CurrentOrNull() { return current; }

SceneObject& Runtime::CreateObject(std::string name, Transform* parent) {
    int sceneId = parent ? parent->GetSceneObject().SceneId() : activeSceneId;
    SceneObject& object = CreateObjectInScene(std::move(name), sceneId);
    if (parent) object.GetTransform().SetParent(parent, false);
    return object;
}

SceneObject& Runtime::CreateObjectInScene(std::string name, int sceneId) {
    objects.push_back(std::unique_ptr<SceneObject>(new SceneObject(*this, std::move(name), sceneId)));
    SceneObject& object = *objects.back();
    // The slot is the object's index in the list, so it must change whenever the list is
    // reordered.
    object.slot = objects.size() - 1;
    object.transform = &object.AddComponent<Transform>();
    RootsOf(sceneId).push_back(object.transform);
    return object;
}

// Creates an empty list the first time a scene id is asked for. Adding an id can reallocate the
// outer vector, so a returned reference must not be kept across a call with another id.
std::vector<Transform*>& Runtime::RootsOf(int sceneId) {
    for (auto& [id, list] : roots)
        if (id == sceneId) return list;
    roots.emplace_back(sceneId, std::vector<Transform*>{});
    return roots.back().second;
}

void Runtime::MoveToScene(SceneObject& object, int sceneId) {
    Transform& t = object.GetTransform();
    if (t.Parent()) {
        Log::Error("Only top-level objects can change scene: " + object.Path());
        return;
    }
    if (object.sceneId == sceneId) return;
    auto& from = RootsOf(object.sceneId);
    from.erase(std::remove(from.begin(), from.end(), &t), from.end());
    // This lookup may grow the root lists and invalidate the reference used above, so the removal
    // has to be finished first.
    RootsOf(sceneId).push_back(&t);
    std::vector<Transform*> stack{&t};
    while (!stack.empty()) {
        Transform* n = stack.back();
        stack.pop_back();
        n->GetSceneObject().sceneId = sceneId;
        for (Transform* c : n->Children()) stack.push_back(c);
    }
}

void Runtime::MarkPersistent(SceneObject& object) {
    if (object.GetTransform().Parent()) {
        Log::Warning("Only top-level objects can persist across loads: " + object.Path());
        return;
    }
    MoveToScene(object, SceneObject::PERSISTENT_SCENE);
}

SceneObject* Runtime::Find(std::string_view name) const {
    for (auto& o : objects)
        if (o && !o->IsDestroyPending() && o->ActiveInHierarchy() && o->Name() == name) return o.get();
    return nullptr;
}

SceneObject* Runtime::FindWithTag(std::string_view tag) const {
    // The tag is compared before the active test, which walks up the tree.
    for (auto& o : objects)
        if (o && !o->IsDestroyPending() && o->Tag() == tag && o->ActiveInHierarchy()) return o.get();
    return nullptr;
}

std::vector<SceneObject*> Runtime::FindAllWithTag(std::string_view tag) const {
    std::vector<SceneObject*> out;
    for (auto& o : objects)
        if (o && !o->IsDestroyPending() && o->Tag() == tag && o->ActiveInHierarchy()) out.push_back(o.get());
    return out;
}

std::vector<SceneObject*> Runtime::AllObjects() const {
    std::vector<SceneObject*> out;
    for (auto& o : objects)
        if (o && !o->IsDestroyPending()) out.push_back(o.get());
    return out;
}

void Runtime::BeginBatch() { ++batchDepth; }

void Runtime::EndBatch() {
    assert(batchDepth > 0);
    if (--batchDepth > 0) return;
    std::vector<std::shared_ptr<detail::Life>> queued;
    // Swapped out first, because an Awake may open a batch of its own and queue more while this
    // list is being walked.
    queued.swap(batchQueue);
    for (auto& life : queued)
        if (life->object) Activate(*static_cast<Component*>(life->object)); // empty: destroyed meanwhile
}

void Runtime::OnComponentAttached(Component& component) {
    ++componentsAttached;
    if (component.IsBehaviour()) {
        component.behaviourSlot = behaviours.size();
        behaviours.push_back(&component);
        pendingStart.push_back(component.LifeToken());
    }
    if (batchDepth > 0)
        batchQueue.push_back(component.LifeToken());
    else
        Activate(component);
}

// Awake runs once, and OnEnable once per enabled spell. A component on an inactive object is left
// untouched and not queued, so it must be passed here again when the object becomes active.
void Runtime::Activate(Component& c) {
    auto life = c.LifeToken();
    if (c.IsDestroyPending() || !c.owner->ActiveInHierarchy()) return;
    if (!c.awoken) {
        c.awoken = true;
        c.Awake();
        if (!life->object) return;
    }
    // Everything is tested again because Awake may have disabled, deactivated or destroyed the
    // component. The flag is set before the call so that a nested activation cannot repeat
    // OnEnable.
    if (c.enabled && !c.enableNotified && c.owner->ActiveInHierarchy() && !c.IsDestroyPending()) {
        c.enableNotified = true;
        c.OnEnable();
    }
}

void Runtime::NotifyDisable(Component& c) {
    // Keeps the calls paired: no OnDisable without an earlier OnEnable.
    if (!c.enableNotified) return;
    c.enableNotified = false;
    c.OnDisable();
}

int Runtime::AddStageHook(FrameStage stage, std::function<void()> hook) {
    hooks.push_back({nextHookId, stage, std::move(hook)});
    return nextHookId++;
}

// Only empties the entry, since erasing it here would shift the list under a running RunHooks,
// which sweeps empty entries at its end.
void Runtime::RemoveStageHook(int id) {
    for (auto& h : hooks)
        if (h.id == id) h.fn = nullptr;
}

void Runtime::RunHooks(FrameStage stage) {
    for (size_t i = 0; i < hooks.size(); ++i)
        if (hooks[i].stage == stage && hooks[i].fn) {
            // The copy keeps the callable alive if the list reallocates or the hook removes
            // itself. A hook added for this same stage still runs in this pass.
            auto fn = hooks[i].fn; // a hook may add hooks
            fn();
        }
    std::erase_if(hooks, [](const Hook& h) { return !h.fn; });
}

void Runtime::RunPendingStarts() {
    std::vector<std::shared_ptr<detail::Life>> due;
    // Components attached during a Start land in the fresh queue and wait for the next frame that
    // is not held.
    due.swap(pendingStart);
    for (auto& life : due) {
        if (!life->object) continue;
        auto* c = static_cast<Component*>(life->object);
        if (c->started) continue;
        if (!c->IsActiveAndEnabled() || !c->awoken) {
            pendingStart.push_back(life); // starts when first enabled
            continue;
        }
        c->started = true;
        c->Start();
    }
}

template <class F> void Runtime::ForEachLiveBehaviour(F&& f) {
    // Components added meanwhile are appended and have not started, so the bound is safe.
    size_t count = behaviours.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = behaviours[i];
        if (c && c->started && c->enableNotified && !c->IsDestroyPending()) f(*c);
    }
}

void Runtime::Frame(double realDeltaSeconds) {
    TimeState& t = time;
    if (realDeltaSeconds < 0) realDeltaSeconds = 0;
    ++t.frameCount;
    t.unscaledDeltaTime = realDeltaSeconds;
    t.unscaledTime += realDeltaSeconds;
    frameHeld = held;
    if (held) return HeldFrame();
    // The cap applies before the scale: with a maximum of 0.1 and a scale of 0.5, a 0.3 second
    // frame advances scaled time by 0.05.
    t.deltaTime = std::min(realDeltaSeconds, t.maximumDeltaTime) * t.timeScale;
    t.time += t.deltaTime;

    RunHooks(FrameStage::PumpEvents);
    RunPendingStarts();

    // With a fixed step of 0.02, an empty accumulator and a delta of 0.05, two steps run and 0.01
    // carries over to the next frame.
    t.fixedAccumulator += t.deltaTime;
    // The tolerance keeps a frame of exactly n steps from losing one to rounding.
    while (t.fixedDeltaTime > 0 && t.fixedAccumulator + 1e-9 >= t.fixedDeltaTime) {
        t.inFixedStep = true;
        ForEachLiveBehaviour([](Component& c) { c.FixedUpdate(); });
        RunHooks(FrameStage::PhysicsStep);
        t.inFixedStep = false;
        t.fixedTime += t.fixedDeltaTime;
        t.fixedAccumulator -= t.fixedDeltaTime;
    }
    // The tolerance can let the last step overdraw by a tiny amount, which is dropped here.
    if (t.fixedAccumulator < 0) t.fixedAccumulator = 0;

    RunHooks(FrameStage::UiDispatch);
    ForEachLiveBehaviour([](Component& c) { c.Update(); });
    coroutines.ResumeDue(t.deltaTime, t.unscaledDeltaTime, t.frameCount);
    RunHooks(FrameStage::Animate);
    ForEachLiveBehaviour([](Component& c) { c.LateUpdate(); });
    RunHooks(FrameStage::Render);

    ProcessDestroyQueue();
    RunHooks(FrameStage::EndOfFrame);
    // A second pass, for what the end-of-frame hooks queued for destruction.
    ProcessDestroyQueue();
    Compact();
}

// Scaled time and the fixed accumulator stay as they were, so the next normal frame resumes
// without catching up. Pending starts stay queued too, so a component that has not started gets no
// updates here, even if it runs while held.
void Runtime::HeldFrame() {
    time.deltaTime = 0;
    RunHooks(FrameStage::PumpEvents);
    RunHooks(FrameStage::UiDispatch);
    ForEachLiveBehaviour([](Component& c) {
        if (c.RunsWhileHeld()) c.Update();
    });
    ForEachLiveBehaviour([](Component& c) {
        if (c.RunsWhileHeld()) c.LateUpdate();
    });
    RunHooks(FrameStage::Render);
    ProcessDestroyQueue();
    RunHooks(FrameStage::EndOfFrame);
    ProcessDestroyQueue();
    Compact();
}

} // namespace lurch::engine::core
