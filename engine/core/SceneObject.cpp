/*
 * Keeps an object's active state and its component list. An object is active in the hierarchy only
 * when its own flag and every ancestor's are on, so SetActive compares that combined state before
 * and after the write and walks the subtree only if it flipped. The walk passes the change to the
 * runtime component by component, then moves on to the children.
 */
#include "engine/core/SceneObject.h"

#include "engine/core/Component.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"

namespace lurch::engine::core {

SceneObject::SceneObject(Runtime& owner, std::string objectName, int scene) : runtime(&owner), sceneId(scene) {
    name = std::move(objectName);
}

SceneObject::~SceneObject() = default;

bool SceneObject::ActiveInHierarchy() const {
    for (const Transform* t = transform; t; t = t->Parent())
        if (!t->GetSceneObject().activeSelf) return false;
    return true;
}

void SceneObject::SetActive(bool value) {
    if (activeSelf == value) return;
    bool before = ActiveInHierarchy();
    activeSelf = value;
    bool after = ActiveInHierarchy();
    if (before != after) PropagateActive(after);
}

void SceneObject::PropagateActive(bool becameActive) {
    // The runtime calls below may end this object. The token is held separately, so the loop can
    // see that before it touches a member again.
    auto life = LifeToken();
    for (size_t i = 0; i < components.size() && life->object; ++i) {
        Component& c = *components[i];
        if (becameActive) {
            // A component still waiting in the batch queue is left to that queue and not activated
            // here.
            if (std::find(runtime->batchQueue.begin(), runtime->batchQueue.end(), c.LifeToken()) == runtime->batchQueue.end())
                runtime->Activate(c);
        } else {
            runtime->NotifyDisable(c);
            runtime->coroutines.StopAllOf(c);
        }
    }
    if (!life->object) return;
    // Children whose own flag is off were inactive before and stay so.
    std::vector<Transform*> kids = transform->Children();
    for (Transform* child : kids) {
        SceneObject& o = child->GetSceneObject();
        if (o.activeSelf) o.PropagateActive(becameActive);
    }
}

Component& SceneObject::Attach(std::unique_ptr<Component> component) {
    Component& ref = *component;
    // Owner and name are set before the runtime hears of the component.
    ref.owner = this;
    if (ref.Name().empty()) ref.SetName(name);
    components.push_back(std::move(component));
    runtime->OnComponentAttached(ref);
    return ref;
}

std::string SceneObject::Path() const {
    std::string path = name;
    for (const Transform* t = transform->Parent(); t; t = t->Parent()) path = t->GetSceneObject().Name() + "/" + path;
    return path;
}

} // namespace lurch::engine::core
