#pragma once
// A behaviour attached to a SceneObject. The runtime calls the hooks in the frame order of
// docs/frame.md; a hook that is not overridden costs one empty virtual call.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Coroutine.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace lurch::engine::core {

class Component;
class SceneObject;
class Transform;
class Runtime;

struct ContactPoint {
    Vec3 point{0};
    Vec3 normal{0};
    float separation = 0;
};

// What a collision hook receives. The physics module fills it; `collider` and `body` are its
// collider and rigid-body components on the other object.
struct Collision {
    Component* collider = nullptr;
    Component* body = nullptr;
    SceneObject* sceneObject = nullptr;
    std::vector<ContactPoint> contacts;
    Vec3 impulse{0};
    Vec3 relativeVelocity{0};
};

class Component : public Object {
public:
    ~Component() override;

    SceneObject& GetSceneObject() const { return *owner; }
    Transform& GetTransform() const;
    Runtime& GetRuntime() const;

    bool Enabled() const { return enabled; }
    void SetEnabled(bool value);
    // Enabled, on an object active in the hierarchy, and not being destroyed.
    bool IsActiveAndEnabled() const;
    bool HasStarted() const { return started; }

    template <class T> T* GetComponent() const;

    // Timed sequences owned by this component: they stop when it is destroyed or its object
    // is deactivated.
    CoroutineId StartCoroutine(Coroutine routine);
    void StopCoroutine(CoroutineId id);
    void StopAllCoroutines();

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnCollisionEnter(const Collision&) {}
    virtual void OnCollisionExit(const Collision&) {}
    virtual void OnTriggerEnter(Component& /*otherCollider*/) {}
    virtual void OnTriggerExit(Component& /*otherCollider*/) {}

    // Transforms take no part in the per-frame lists.
    virtual bool IsBehaviour() const { return true; }
    // Gets Update and LateUpdate while the runtime is held (Runtime::SetHeld) as well.
    virtual bool RunsWhileHeld() const { return false; }

private:
    friend class SceneObject;
    friend class Runtime;
    SceneObject* owner = nullptr;
    bool enabled = true;
    bool awoken = false;
    bool started = false;
    bool enableNotified = false; // OnEnable ran and no OnDisable since
    std::size_t behaviourSlot = SIZE_MAX; // index in the runtime's per-frame list, kept by Runtime
};

} // namespace lurch::engine::core

// Components are always used with their objects; GetComponent<T> is defined there.
#include "engine/core/SceneObject.h"
