#pragma once
// Owns every scene object of a run and drives the frame (docs/frame.md). One runtime is
// current at a time; static helpers such as Time read it. Tests make one per case.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/CoroutineScheduler.h"
#include "engine/core/Ref.h"
#include "engine/core/RuntimeServices.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

namespace lurch::engine::core {

class SceneManager;

// Points of the frame where engine modules plug in their work, in frame order.
enum class FrameStage {
    PumpEvents,  // platform events into input
    PhysicsStep, // once per fixed step, after FixedUpdate: step the world, report contacts
    UiDispatch,  // pointer events to the canvas
    Animate,     // after timed sequences: animators, root motion, puppets
    Render,      // after LateUpdate: draw, mix audio
    EndOfFrame,  // after deferred destruction: scene loads and unloads complete
};

class Runtime {
public:
    Runtime();
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    static Runtime& Current();
    static Runtime* CurrentOrNull();

    // Runs one frame that took `realDeltaSeconds` of wall time.
    void Frame(double realDeltaSeconds);
    // A held runtime keeps its world still, to be looked at: its frames pump events, dispatch
    // the canvas, render and end as usual, but scaled time stands still and no Start, fixed
    // step, timed sequence or animation runs; Update and LateUpdate reach only the components
    // whose RunsWhileHeld() is true. Read at the start of each frame.
    void SetHeld(bool value) { held = value; }
    bool IsHeld() const { return held; }
    // Whether the frame now running is a held one.
    bool IsFrameHeld() const { return frameHeld; }

    // A new active object at the top of the active scene, or under `parent` (and in its scene).
    SceneObject& CreateObject(std::string name, Transform* parent = nullptr);
    SceneObject& CreateObjectInScene(std::string name, int sceneId);
    // Deferred to the end of the frame; children go with their parent.
    void Destroy(Object* target);
    void DestroyImmediate(Object* target);
    // Several at once (a scene's top-level objects): each hears OnDisable and OnDestroy in turn,
    // then all are freed together, in time proportional to their number. Empty ones are skipped.
    void DestroyImmediate(const std::vector<Ref<SceneObject>>& targets);
    // Moves a top-level object (and its children) into the set that survives scene loads.
    void MarkPersistent(SceneObject& object);
    // Moves a top-level object into another loaded scene.
    void MoveToScene(SceneObject& object, int sceneId);

    SceneObject* Find(std::string_view name) const;
    SceneObject* FindWithTag(std::string_view tag) const;
    std::vector<SceneObject*> FindAllWithTag(std::string_view tag) const;
    template <class T> T* FindObjectOfType(bool includeInactive = false) const;
    template <class T> std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;
    // Live objects in creation order (destroyed ones are skipped).
    std::vector<SceneObject*> AllObjects() const;
    std::vector<Transform*>& RootsOf(int sceneId);
    // Components attached so far, on any object: a reader that keeps what a search found sees
    // from it that nothing new can have turned up since.
    std::uint64_t ComponentsAttached() const { return componentsAttached; }

    // While a batch is open, new components wait for Awake/OnEnable until the outermost batch
    // closes, so a scene or template is complete (fields and references set) before any wakes.
    void BeginBatch();
    void EndBatch();

    int AddStageHook(FrameStage stage, std::function<void()> hook);
    void RemoveStageHook(int id);

    TimeState& GetTime() { return time; }
    CoroutineScheduler& Coroutines() { return coroutines; }
    SceneManager& Scenes() { return *sceneManager; }
    // The engine modules' per-runtime services (RuntimeServices.h).
    RuntimeServices& Services() { return services; }
    const RuntimeServices& Services() const { return services; }
    int ActiveSceneId() const { return activeSceneId; }
    void SetActiveSceneId(int id) { activeSceneId = id; }

private:
    friend class SceneObject;
    friend class Component;
    struct Hook {
        int id;
        FrameStage stage;
        std::function<void()> fn;
    };

    void OnComponentAttached(Component& component);
    void Activate(Component& component);
    void NotifyDisable(Component& component);
    void RunHooks(FrameStage stage);
    void RunPendingStarts();
    void HeldFrame();
    template <class F> void ForEachLiveBehaviour(F&& f);
    // Objects whose OnDisable and OnDestroy have run, tree after tree in pre-order, freed
    // together so each list they sit in is swept once.
    struct Doomed {
        std::vector<std::shared_ptr<detail::Life>> lives;
        std::vector<std::size_t> treeStarts;
    };
    void ProcessDestroyQueue();
    void DestroyNow(Object& target);
    void DestroyObjectNow(SceneObject& object);
    void NotifyDestroy(SceneObject& root, Doomed& doomed);
    void Release(const Doomed& doomed);
    void DestroyComponentNow(Component& component);
    void Compact();

    TimeState time;
    CoroutineScheduler coroutines;
    RuntimeServices services;
    std::vector<std::unique_ptr<SceneObject>> objects;
    std::vector<Component*> behaviours; // a destroyed one leaves a null until Compact
    // Held by life token, so a destroyed component simply reads empty.
    std::vector<std::shared_ptr<detail::Life>> pendingStart;
    std::vector<std::shared_ptr<detail::Life>> batchQueue;
    std::vector<std::shared_ptr<detail::Life>> destroyQueue;
    std::vector<std::pair<int, std::vector<Transform*>>> roots;
    std::vector<Hook> hooks;
    std::unique_ptr<SceneManager> sceneManager;
    Runtime* previous = nullptr;
    std::uint64_t componentsAttached = 0;
    int batchDepth = 0;
    int nextHookId = 1;
    int activeSceneId = 1;
    bool needsCompact = false;
    bool held = false;
    bool frameHeld = false;
};

// The component first: most objects have none of the kind, and the active test walks up the tree.
template <class T> T* Runtime::FindObjectOfType(bool includeInactive) const {
    for (auto& o : objects)
        if (o && !o->IsDestroyPending())
            if (T* t = o->GetComponent<T>(); t && (includeInactive || o->ActiveInHierarchy())) return t;
    return nullptr;
}

template <class T> std::vector<T*> Runtime::FindObjectsOfType(bool includeInactive) const {
    std::vector<T*> out;
    for (auto& o : objects)
        if (o && !o->IsDestroyPending())
            if (std::vector<T*> found = o->GetComponents<T>();
                !found.empty() && (includeInactive || o->ActiveInHierarchy()))
                out.insert(out.end(), found.begin(), found.end());
    return out;
}

} // namespace lurch::engine::core
