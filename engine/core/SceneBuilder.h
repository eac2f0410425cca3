#pragma once
// Makes live objects from SceneData in two passes: first every object and component, then
// every field, so references may point forward to objects further down the file. The caller
// holds a Runtime batch open around Build, so no component wakes before its fields are set.
//
// References are path strings (docs/scene-files.md): "/A/B" starts at the top of the document
// that wrote it (the scene file, or the template for objects a template made), then the scene
// being built, then `searchScenes` in order; "B/C", "./B/C" and ".." start at the object that
// holds the component.
#include <deque>
#include <functional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Codec.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneData.h"

namespace lurch::engine::core {

class Component;
class Runtime;
class SceneObject;
class Transform;

// For copies of live objects: what each written path stood for, so the copy's references land
// on exactly the objects the original's did even where names repeat.
struct CopyTable {
    std::vector<const SceneObject*> originals; // the copied hierarchy, pre-order (= copy order)
    std::unordered_map<std::string, Ref<SceneObject>> targets; // only paths written for one object
};

class SceneBuilder final : public ReferenceResolver {
public:
    // Top-level objects go into `sceneId`; absolute references that the document does not
    // answer are looked up there, then in `searchScenes`.
    SceneBuilder(Runtime& runtime, int sceneId, std::vector<int> searchScenes);

    // Builds `tops` at the top level, or under `parent`. `label` names the document in messages.
    // On failure every object it made is destroyed again and `error` names the file, the JSON
    // pointer, the object and the member.
    [[nodiscard]] bool Build(const std::vector<ObjectData>& tops, const std::string& label, Transform* parent,
                             std::string& error);
    [[nodiscard]] bool Build(const ObjectData& top, const std::string& label, Transform* parent, std::string& error);
    void UseCopyTable(const CopyTable* table) { copyTable = table; }

    // What the last Build made: the top-level objects, and every object in creation order.
    const std::vector<SceneObject*>& Tops() const { return topObjects; }
    const std::vector<SceneObject*>& Created() const { return created; }

    Object* Resolve(const Value& reference, const std::function<Object*(SceneObject&)>& pick,
                    std::string& error) override;

private:
    struct Scope {
        std::string label;
        std::vector<std::pair<std::string, SceneObject*>> tops; // name as the document writes it
    };
    struct PendingFields {
        Ref<Component> component;
        Ref<SceneObject> holder;
        const Value* fields;
        const Scope* scope;
        std::string pointer;
    };

    bool BuildTops(const std::vector<const ObjectData*>& tops, const std::string& label, Transform* parent,
                   std::string& error);
    SceneObject* Make(const ObjectData& data, Transform* parent, Scope& scope);
    bool ApplyFields(std::string& error);
    SceneObject* FindPath(const std::string& path, std::string& error) const;
    SceneObject* FindTop(std::string_view name) const;
    SceneObject* FromCopyTable(const std::string& path) const;
    void DestroyCreated();

    Runtime& runtime;
    int sceneId;
    std::vector<int> searchScenes;
    std::deque<Scope> scopes; // stable addresses: pending fields point into it
    std::vector<PendingFields> pending;
    std::vector<SceneObject*> topObjects;
    std::vector<SceneObject*> created;
    const CopyTable* copyTable = nullptr;
    // The component being read: relative paths start at its object.
    SceneObject* holder = nullptr;
    const Scope* scope = nullptr;
};

} // namespace lurch::engine::core
