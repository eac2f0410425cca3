#include "engine/core/Runtime.h"

#include <algorithm>
#include <cassert>

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"

namespace lurch::engine::core {
namespace {
Runtime* current = nullptr;
}

Runtime::Runtime() : previous(current) {
    current = this;
    sceneManager = std::make_unique<SceneManager>(*this);
}

Runtime::~Runtime() {
    // Teardown is a clean exit: every component gets OnDisable and OnDestroy, top-level
    // objects in creation order.
    for (size_t i = 0; i < objects.size(); ++i)
        if (objects[i] && !objects[i]->GetTransform().Parent()) DestroyNow(*objects[i]);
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
    object.transform = &object.AddComponent<Transform>();
    RootsOf(sceneId).push_back(object.transform);
    return object;
}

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
    for (auto& o : objects)
        if (o && !o->IsDestroyPending() && o->ActiveInHierarchy() && o->Tag() == tag) return o.get();
    return nullptr;
}

std::vector<SceneObject*> Runtime::FindAllWithTag(std::string_view tag) const {
    std::vector<SceneObject*> out;
    for (auto& o : objects)
        if (o && !o->IsDestroyPending() && o->ActiveInHierarchy() && o->Tag() == tag) out.push_back(o.get());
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
    std::vector<Component*> queued;
    queued.swap(batchQueue);
    std::vector<std::shared_ptr<detail::Life>> lives;
    for (Component* c : queued)
        if (c) lives.push_back(c->LifeToken()); // null: destroyed at once while the batch was open
    for (auto& life : lives)
        if (life->object) Activate(*static_cast<Component*>(life->object));
}

void Runtime::OnComponentAttached(Component& component) {
    if (component.IsBehaviour()) {
        behaviours.push_back(&component);
        pendingStart.push_back(&component);
    }
    if (batchDepth > 0)
        batchQueue.push_back(&component);
    else
        Activate(component);
}

void Runtime::Activate(Component& c) {
    auto life = c.LifeToken();
    if (c.IsDestroyPending() || !c.owner->ActiveInHierarchy()) return;
    if (!c.awoken) {
        c.awoken = true;
        c.Awake();
        if (!life->object) return;
    }
    if (c.enabled && !c.enableNotified && c.owner->ActiveInHierarchy() && !c.IsDestroyPending()) {
        c.enableNotified = true;
        c.OnEnable();
    }
}

void Runtime::NotifyDisable(Component& c) {
    if (!c.enableNotified) return;
    c.enableNotified = false;
    c.OnDisable();
}

int Runtime::AddStageHook(FrameStage stage, std::function<void()> hook) {
    hooks.push_back({nextHookId, stage, std::move(hook)});
    return nextHookId++;
}

void Runtime::RemoveStageHook(int id) {
    for (auto& h : hooks)
        if (h.id == id) h.fn = nullptr;
}

void Runtime::RunHooks(FrameStage stage) {
    for (size_t i = 0; i < hooks.size(); ++i)
        if (hooks[i].stage == stage && hooks[i].fn) {
            auto fn = hooks[i].fn; // a hook may add hooks
            fn();
        }
    std::erase_if(hooks, [](const Hook& h) { return !h.fn; });
}

void Runtime::RunPendingStarts() {
    std::vector<Component*> due;
    due.swap(pendingStart);
    std::vector<std::shared_ptr<detail::Life>> lives;
    for (Component* c : due) lives.push_back(c ? c->LifeToken() : nullptr);
    for (size_t i = 0; i < due.size(); ++i) {
        if (!lives[i] || !lives[i]->object) continue;
        Component* c = due[i];
        if (c->started) continue;
        if (!c->IsActiveAndEnabled() || !c->awoken) {
            pendingStart.push_back(c); // starts when first enabled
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
    t.deltaTime = std::min(realDeltaSeconds, t.maximumDeltaTime) * t.timeScale;
    t.time += t.deltaTime;

    RunHooks(FrameStage::PumpEvents);
    RunPendingStarts();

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
    if (t.fixedAccumulator < 0) t.fixedAccumulator = 0;

    RunHooks(FrameStage::UiDispatch);
    ForEachLiveBehaviour([](Component& c) { c.Update(); });
    coroutines.ResumeDue(t.deltaTime, t.unscaledDeltaTime, t.frameCount);
    RunHooks(FrameStage::Animate);
    ForEachLiveBehaviour([](Component& c) { c.LateUpdate(); });
    RunHooks(FrameStage::Render);

    ProcessDestroyQueue();
    RunHooks(FrameStage::EndOfFrame);
    ProcessDestroyQueue();
    Compact();
}

void Runtime::Destroy(Object* target) {
    if (!target || target->destroyPending) return;
    if (dynamic_cast<Transform*>(target)) {
        Log::Error("A Transform cannot be destroyed on its own; destroy its object: " + target->ToString());
        return;
    }
    target->destroyPending = true;
    if (auto* object = dynamic_cast<SceneObject*>(target)) {
        for (auto& c : object->components) c->destroyPending = true;
        for (Transform* child : object->GetTransform().Children()) Destroy(&child->GetSceneObject());
    }
    destroyQueue.push_back(target->LifeToken());
}

void Runtime::DestroyImmediate(Object* target) {
    if (!target) return;
    if (dynamic_cast<Transform*>(target)) {
        Log::Error("A Transform cannot be destroyed on its own; destroy its object: " + target->ToString());
        return;
    }
    DestroyNow(*target);
}

void Runtime::ProcessDestroyQueue() {
    // Destruction may queue more (OnDestroy destroying others): loop until quiet.
    while (!destroyQueue.empty()) {
        std::vector<std::shared_ptr<detail::Life>> batch;
        batch.swap(destroyQueue);
        for (auto& life : batch)
            if (life->object) DestroyNow(*life->object);
    }
}

void Runtime::DestroyNow(Object& target) {
    if (auto* object = dynamic_cast<SceneObject*>(&target))
        DestroyObjectNow(*object);
    else if (auto* component = dynamic_cast<Component*>(&target))
        DestroyComponentNow(*component);
}

void Runtime::DestroyObjectNow(SceneObject& root) {
    // Pre-order list of the subtree, so parents hear OnDisable/OnDestroy before children.
    std::vector<SceneObject*> subtree;
    std::vector<Transform*> stack{&root.GetTransform()};
    while (!stack.empty()) {
        Transform* t = stack.back();
        stack.pop_back();
        subtree.push_back(&t->GetSceneObject());
        auto& kids = t->Children();
        for (auto it = kids.rbegin(); it != kids.rend(); ++it) stack.push_back(*it);
    }
    std::vector<std::shared_ptr<detail::Life>> lives;
    for (SceneObject* o : subtree) {
        o->destroyPending = true;
        lives.push_back(o->LifeToken());
    }
    for (size_t i = 0; i < subtree.size(); ++i)
        if (lives[i]->object)
            for (size_t k = 0; k < subtree[i]->components.size(); ++k) {
                Component& c = *subtree[i]->components[k];
                c.destroyPending = true;
                NotifyDisable(c);
            }
    for (size_t i = 0; i < subtree.size(); ++i)
        if (lives[i]->object)
            for (size_t k = 0; k < subtree[i]->components.size(); ++k) {
                Component& c = *subtree[i]->components[k];
                coroutines.StopAllOf(c);
                if (c.awoken) {
                    c.awoken = false;
                    c.OnDestroy();
                }
            }
    if (!lives[0]->object) return; // destroyed from inside its own OnDestroy
    root.GetTransform().DetachFromParent();
    for (auto it = subtree.rbegin(); it != subtree.rend(); ++it) {
        SceneObject* o = *it;
        for (auto& c : o->components) {
            std::replace(behaviours.begin(), behaviours.end(), c.get(), static_cast<Component*>(nullptr));
            std::replace(pendingStart.begin(), pendingStart.end(), c.get(), static_cast<Component*>(nullptr));
            std::replace(batchQueue.begin(), batchQueue.end(), c.get(), static_cast<Component*>(nullptr));
        }
        for (auto& slot : objects)
            if (slot.get() == o) {
                o->GetTransform().children.clear();
                slot.reset();
                break;
            }
    }
    needsCompact = true;
}

void Runtime::DestroyComponentNow(Component& c) {
    SceneObject& owner = *c.owner;
    auto life = c.LifeToken();
    c.destroyPending = true;
    NotifyDisable(c);
    coroutines.StopAllOf(c);
    if (c.awoken && life->object) {
        c.awoken = false;
        c.OnDestroy();
    }
    if (!life->object) return;
    std::replace(behaviours.begin(), behaviours.end(), &c, static_cast<Component*>(nullptr));
    std::replace(pendingStart.begin(), pendingStart.end(), &c, static_cast<Component*>(nullptr));
    std::replace(batchQueue.begin(), batchQueue.end(), &c, static_cast<Component*>(nullptr));
    std::erase_if(owner.components, [&](const std::unique_ptr<Component>& p) { return p.get() == &c; });
    needsCompact = true;
}

void Runtime::Compact() {
    if (!needsCompact) return;
    needsCompact = false;
    std::erase_if(objects, [](const std::unique_ptr<SceneObject>& o) { return !o; });
    std::erase(behaviours, nullptr);
    std::erase(pendingStart, nullptr);
}

} // namespace lurch::engine::core
