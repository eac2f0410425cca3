// The destruction half of Runtime: Destroy and DestroyImmediate, the end-of-frame queue, and
// freeing many objects at once in time proportional to their number.
#include "engine/core/Runtime.h"

#include <algorithm>
#include <cassert>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace lurch::engine::core {

// Marks and queues; the freeing waits for ProcessDestroyQueue. The queue holds life tokens rather
// than pointers, so an object that dies by another route first shows up there as a null `object`
// and is skipped.
void Runtime::Destroy(Object* target) {
    if (!target || target->destroyPending) return;
    if (dynamic_cast<Transform*>(target)) {
        Log::Error("A Transform cannot be destroyed on its own; destroy its object: " + target->ToString());
        return;
    }
    auto* object = dynamic_cast<SceneObject*>(target);
    if (!object) {
        target->destroyPending = true;
        destroyQueue.push_back(target->LifeToken());
        return;
    }
    // Children are queued too, so one moved elsewhere before the end of the frame still goes.
    std::vector<SceneObject*> stack{object};
    while (!stack.empty()) {
        SceneObject* o = stack.back();
        stack.pop_back();
        if (o->destroyPending) continue;
        o->destroyPending = true;
        for (auto& c : o->components) c->destroyPending = true;
        destroyQueue.push_back(o->LifeToken());
        for (Transform* child : o->GetTransform().Children()) stack.push_back(&child->GetSceneObject());
    }
}

void Runtime::DestroyImmediate(Object* target) {
    if (!target) return;
    if (dynamic_cast<Transform*>(target)) {
        Log::Error("A Transform cannot be destroyed on its own; destroy its object: " + target->ToString());
        return;
    }
    DestroyNow(*target);
}

// All targets share one Doomed, so Release sweeps a parent's child list once however many of its
// children are listed. A target already destroyed by an earlier one's callback gives null from its
// Ref and is skipped.
void Runtime::DestroyImmediate(const std::vector<Ref<SceneObject>>& targets) {
    Doomed doomed;
    for (const Ref<SceneObject>& target : targets)
        if (SceneObject* object = target.Get()) NotifyDestroy(*object, doomed);
    Release(doomed);
}

void Runtime::ProcessDestroyQueue() {
    // Destruction may queue more (OnDestroy destroying others): loop until quiet.
    while (!destroyQueue.empty()) {
        std::vector<std::shared_ptr<detail::Life>> batch;
        // Callbacks below may push to destroyQueue, which would invalidate a loop over it. Swapped
        // out, this round keeps its own list and new entries wait for the next.
        batch.swap(destroyQueue);
        Doomed doomed;
        for (auto& life : batch) {
            if (!life->object) continue;
            if (auto* object = dynamic_cast<SceneObject*>(life->object)) {
                // With A and its child B both queued, A's own entry covers B, so B is skipped. Had
                // B been moved under a living object, its parent would not be pending and B would
                // go by its own entry.
                Transform* parent = object->GetTransform().Parent();
                if (parent && parent->GetSceneObject().IsDestroyPending()) continue; // goes with its parent
                NotifyDestroy(*object, doomed);
            } else if (auto* component = dynamic_cast<Component*>(life->object)) {
                DestroyComponentNow(*component);
            }
        }
        Release(doomed);
    }
}

void Runtime::DestroyNow(Object& target) {
    if (auto* object = dynamic_cast<SceneObject*>(&target))
        DestroyObjectNow(*object);
    else if (auto* component = dynamic_cast<Component*>(&target))
        DestroyComponentNow(*component);
}

void Runtime::DestroyObjectNow(SceneObject& root) {
    Doomed doomed;
    NotifyDestroy(root, doomed);
    Release(doomed);
}

// Runs the callbacks for one tree and leaves the freeing to Release, which the caller runs
// afterwards on the same `doomed`. The whole tree goes through the disable pass before its first
// OnDestroy.
void Runtime::NotifyDestroy(SceneObject& root, Doomed& doomed) {
    // Pre-order list of the subtree, so parents hear OnDisable/OnDestroy before children.
    const size_t first = doomed.lives.size();
    doomed.treeStarts.push_back(first);
    std::vector<Transform*> stack{&root.GetTransform()};
    while (!stack.empty()) {
        Transform* t = stack.back();
        stack.pop_back();
        SceneObject& o = t->GetSceneObject();
        o.destroyPending = true;
        doomed.lives.push_back(o.LifeToken());
        auto& kids = t->Children();
        // Pushed in reverse because the stack pops the last one first: children B, C go on as C,
        // B, so B and its subtree are listed before C.
        for (auto it = kids.rbegin(); it != kids.rend(); ++it) stack.push_back(*it);
    }
    const size_t last = doomed.lives.size();
    // By index: a callback may add components, and may destroy any of these objects at once.
    for (size_t i = first; i < last; ++i)
        if (auto* o = static_cast<SceneObject*>(doomed.lives[i]->object))
            for (size_t k = 0; k < o->components.size(); ++k) {
                Component& c = *o->components[k];
                c.destroyPending = true;
                NotifyDisable(c);
                // The callback may have freed the object, and the loop condition reads
                // o->components, so the token is checked before going round again.
                if (!doomed.lives[i]->object) break;
            }
    for (size_t i = first; i < last; ++i)
        if (auto* o = static_cast<SceneObject*>(doomed.lives[i]->object))
            for (size_t k = 0; k < o->components.size(); ++k) {
                Component& c = *o->components[k];
                coroutines.StopAllOf(c);
                if (c.awoken) {
                    // Cleared before the call, so OnDestroy is not repeated when the callback
                    // destroys this object again or the object is listed in two trees. A component
                    // that never awoke gets no OnDestroy.
                    c.awoken = false;
                    c.OnDestroy();
                }
                if (!doomed.lives[i]->object) break;
            }
}

void Runtime::Release(const Doomed& doomed) {
    // Each object once, even when a tree was also listed inside another.
    std::vector<SceneObject*> dying;
    std::vector<size_t> treeStarts;
    dying.reserve(doomed.lives.size());
    for (size_t tree = 0; tree < doomed.treeStarts.size(); ++tree) {
        // Starts are rebuilt because dead and repeated entries are dropped. Lives A, B, B with
        // starts 0 and 2 give `dying` A, B and starts 0 and 2, the second tree being empty.
        treeStarts.push_back(dying.size());
        size_t end = tree + 1 < doomed.treeStarts.size() ? doomed.treeStarts[tree + 1] : doomed.lives.size();
        for (size_t i = doomed.treeStarts[tree]; i < end; ++i)
            if (auto* o = static_cast<SceneObject*>(doomed.lives[i]->object); o && !o->releasing) {
                o->releasing = true;
                dying.push_back(o);
            }
    }
    if (dying.empty()) return;

    // Out of the child lists of survivors and the scenes' top-level lists, one sweep per list.
    std::vector<Transform*> parents;
    std::vector<int> scenes;
    // A parent that is itself being released needs no sweep: its child list is cleared before it
    // is freed.
    for (SceneObject* o : dying) {
        Transform* parent = o->GetTransform().parent;
        if (!parent)
            scenes.push_back(o->SceneId());
        else if (!parent->GetSceneObject().releasing)
            parents.push_back(parent);
    }
    auto isReleasing = [](Transform* t) { return t->GetSceneObject().releasing; };
    std::sort(parents.begin(), parents.end());
    parents.erase(std::unique(parents.begin(), parents.end()), parents.end());
    for (Transform* parent : parents) std::erase_if(parent->children, isReleasing);
    std::sort(scenes.begin(), scenes.end());
    scenes.erase(std::unique(scenes.begin(), scenes.end()), scenes.end());
    for (int scene : scenes) std::erase_if(RootsOf(scene), isReleasing);

    // A child put under one of them by a callback after the tree was listed stays, at the top.
    for (SceneObject* o : dying)
        for (Transform* child : o->GetTransform().children)
            if (!child->GetSceneObject().releasing) {
                Log::Warning("Object " + child->GetSceneObject().Path() + " outlived its destroyed parent " +
                             o->Path() + " and is now top-level");
                child->parent = nullptr;
                child->MarkDirty();
                RootsOf(child->GetSceneObject().SceneId()).push_back(child);
            }

    // Tree by tree, children before their parents.
    treeStarts.push_back(dying.size());
    for (size_t tree = 0; tree + 1 < treeStarts.size(); ++tree)
        for (size_t i = treeStarts[tree + 1]; i-- > treeStarts[tree];) {
            SceneObject* o = dying[i];
            for (auto& c : o->components)
                if (c->behaviourSlot < behaviours.size()) behaviours[c->behaviourSlot] = nullptr;
            o->GetTransform().children.clear();
            assert(objects[o->slot].get() == o);
            objects[o->slot].reset();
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
    // OnDestroy may have destroyed this component or its whole owner; then `c` and `owner` are
    // gone and there is nothing left to unlink.
    if (!life->object) return;
    if (c.behaviourSlot < behaviours.size()) behaviours[c.behaviourSlot] = nullptr;
    std::erase_if(owner.components, [&](const std::unique_ptr<Component>& p) { return p.get() == &c; });
    needsCompact = true;
}

// Destruction leaves null holes so that the other slots stay valid; this closes them and
// renumbers. Objects A, null, C become A, C, and C's slot goes from 2 to 1. An index into these
// lists kept across the call is stale.
void Runtime::Compact() {
    if (!needsCompact) return;
    needsCompact = false;
    std::erase_if(objects, [](const std::unique_ptr<SceneObject>& o) { return !o; });
    for (size_t i = 0; i < objects.size(); ++i) objects[i]->slot = i;
    std::erase(behaviours, nullptr);
    for (size_t i = 0; i < behaviours.size(); ++i) behaviours[i]->behaviourSlot = i;
    std::erase_if(pendingStart, [](const std::shared_ptr<detail::Life>& life) { return !life->object; });
}

} // namespace lurch::engine::core
