#pragma once
// A named object in a scene: tag, layer, active flag, a Transform and its components.
// Created and destroyed through the Runtime; never deleted directly.
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace lurch::engine::core {

class Transform;
class Runtime;

class SceneObject final : public Object {
public:
    ~SceneObject() override;

    Transform& GetTransform() const { return *transform; }
    Runtime& GetRuntime() const { return *runtime; }

    const std::string& Tag() const { return tag; }
    void SetTag(std::string value) { tag = std::move(value); }
    bool CompareTag(std::string_view value) const { return tag == value; }
    int Layer() const { return layer; }
    void SetLayer(int value) {
        if (value == layer) return;
        layer = value;
        layerChangeCount.store(layerChangeCount.load(std::memory_order_relaxed) + 1, std::memory_order_relaxed);
    }
    // Counts layer changes of any object in the process (see Transform::ChangeCount).
    static std::uint64_t LayerChangeCount() { return layerChangeCount.load(std::memory_order_relaxed); }

    bool ActiveSelf() const { return activeSelf; }
    bool ActiveInHierarchy() const;
    void SetActive(bool value);

    // Id of the loaded scene it belongs to (see SceneManager); PERSISTENT_SCENE survives loads.
    int SceneId() const { return sceneId; }
    bool IsPersistent() const { return sceneId == PERSISTENT_SCENE; }
    static constexpr int PERSISTENT_SCENE = 0;

    template <class T, class... Args> T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        Attach(std::move(component));
        return ref;
    }
    Component& AddComponent(std::unique_ptr<Component> component) { return Attach(std::move(component)); }

    template <class T> T* GetComponent() const {
        for (auto& c : components)
            if (auto* t = As<T>(c.get()); t && !c->IsDestroyPending()) return t;
        return nullptr;
    }
    template <class T> std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components)
            if (auto* t = As<T>(c.get()); t && !c->IsDestroyPending()) out.push_back(t);
        return out;
    }
    // Searches this object, then its descendants depth first.
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    // Searches this object, then its ancestors.
    template <class T> T* GetComponentInParent() const;

    const std::vector<std::unique_ptr<Component>>& Components() const { return components; }

    // "Parent/Child/Grandchild" path from the top of its hierarchy.
    std::string Path() const;

private:
    friend class Runtime;
    friend class Transform;
    // A final class has no subclasses, so comparing the exact type is enough, and far cheaper
    // than a dynamic_cast, which walks the class tree; scene-wide searches do this per component.
    template <class T> static T* As(Component* c) {
        if constexpr (std::is_final_v<T>)
            return c && typeid(*c) == typeid(T) ? static_cast<T*>(c) : nullptr;
        else
            return dynamic_cast<T*>(c);
    }
    SceneObject(Runtime& runtime, std::string name, int sceneId);
    Component& Attach(std::unique_ptr<Component> component);
    void PropagateActive(bool becameActive);

    Runtime* runtime;
    Transform* transform = nullptr;
    std::vector<std::unique_ptr<Component>> components;
    std::string tag = "Untagged";
    int layer = 0;
    bool activeSelf = true;
    int sceneId;
    std::size_t slot = 0;   // index in the runtime's object list, kept by Runtime
    bool releasing = false; // being freed with the rest of a destroyed group
    static inline std::atomic<std::uint64_t> layerChangeCount{0};
};

} // namespace lurch::engine::core

#include "engine/core/Transform.h"

namespace lurch::engine::core {

template <class T> T* Component::GetComponent() const { return owner->GetComponent<T>(); }

} // namespace lurch::engine::core
