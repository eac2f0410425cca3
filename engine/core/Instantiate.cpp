/*
 * Turns a template or a live hierarchy into new scene objects through one shared build path. A
 * template already holds an ObjectData tree; a live object is first written into such a tree by
 * WriteObject, with its references turned into paths by CopyWriter. Build then gives the tree to a
 * SceneBuilder inside a runtime batch, places the root and ends the batch, which lets the new
 * components wake. For live copies a CopyTable goes along, so that a path can lead back to the
 * exact object it was written for.
 */
#include "engine/core/Instantiate.h"

#include <typeinfo>
#include <unordered_set>

#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneBuilder.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Template.h"
#include "engine/core/TemplateRef.h"
#include "engine/core/Transform.h"

namespace lurch::engine::core {
namespace {

// Pose that overrides the root's own. With set left false, as in {}, the pose stored in the
// ObjectData stands.
struct Placement {
    bool set = false;
    Vec3 position{0};
    Quat rotation = IdentityQuat();
};

SceneObject* Build(Runtime& runtime, const ObjectData& data, const std::string& label, Transform* parent,
                   const Placement& placement, const CopyTable* table) {
    // A child belongs to its parent's scene, so the active scene counts only for copies without a
    // parent.
    int sceneId = parent ? parent->GetSceneObject().SceneId() : runtime.ActiveSceneId();
    std::vector<int> search;
    // The target scene is left out here because the builder receives it as its own argument; the
    // persistent scene is appended last.
    for (const SceneInfo& scene : runtime.Scenes().LoadedScenes())
        if (scene.id != sceneId) search.push_back(scene.id);
    if (sceneId != SceneObject::PERSISTENT_SCENE) search.push_back(SceneObject::PERSISTENT_SCENE);

    runtime.BeginBatch();
    SceneBuilder builder(runtime, sceneId, std::move(search));
    builder.UseCopyTable(table);
    std::string error;
    if (!builder.Build(data, label, parent, error)) {
        // The batch must be closed on this path too, or the runtime would be left with an open
        // one.
        runtime.EndBatch();
        Log::Error("Cannot instantiate " + label + ": " + error);
        return nullptr;
    }
    // Ending the batch can run Awake, which may destroy the root, so a weak Ref is held across it
    // rather than a raw pointer.
    Ref<SceneObject> root(builder.Tops().front());
    // This has to come before EndBatch, so that Awake already sees the requested pose.
    if (placement.set) root->GetTransform().SetPositionAndRotation(placement.position, placement.rotation);
    runtime.EndBatch();
    return root.Get(); // null if its own Awake destroyed it at once
}

// A parent brings its own runtime, so a current one is needed just for copies without a parent.
Runtime* RuntimeFor(Transform* parent) {
    if (parent) return &parent->GetRuntime();
    Runtime* runtime = Runtime::CurrentOrNull();
    if (!runtime) Log::Error("Cannot instantiate without a runtime");
    return runtime;
}

SceneObject* FromTemplate(const Template& asset, Transform* parent, const Placement& placement) {
    Runtime* runtime = RuntimeFor(parent);
    return runtime ? Build(*runtime, asset.Root(), asset.Path(), parent, placement, nullptr) : nullptr;
}

// A path names a scene object, so a component is reduced to the object that holds it. Null and
// other kinds of Object give null.
const SceneObject* SceneObjectOf(const Object* target) {
    if (auto* object = dynamic_cast<const SceneObject*>(target)) return object;
    if (auto* component = dynamic_cast<const Component*>(target)) return &component->GetSceneObject();
    return nullptr;
}

// Writes references of the copied hierarchy as paths a template would use: "/<root>/..." for
// objects inside it, "/<path>" for objects outside. The table keeps which object each path
// stood for, so the copy does not depend on names being unique.
class CopyWriter final : public ReferenceWriter {
public:
    CopyWriter(const SceneObject& copiedRoot, CopyTable& copyTable) : root(copiedRoot), table(copyTable) {}

    Value Write(const Object* target) override {
        const SceneObject* object = SceneObjectOf(target);
        if (!object) return Value();
        std::string path;
        // The loop below climbs parents until it meets the root, so it may run just for objects
        // under that root. With Gun holding Barrel holding Tip, a reference to Tip grows from its
        // end: /Tip, /Barrel/Tip, and finally /Gun/Barrel/Tip.
        if (object->GetTransform().IsChildOf(root.GetTransform())) {
            for (const SceneObject* o = object; o != &root; o = &o->GetTransform().Parent()->GetSceneObject())
                path = "/" + o->Name() + path;
            path = "/" + root.Name() + path;
        } else {
            path = "/" + object->Path();
        }
        Remember(path, object);
        return path;
    }

private:
    // If two siblings named Bolt are both referenced as /Gun/Bolt, the first is stored and the
    // second removes the entry. The path then stays in ambiguous, so a third reference cannot put
    // one of them back as if it were unique.
    void Remember(const std::string& path, const SceneObject* object) {
        if (ambiguous.count(path)) return;
        auto [it, added] = table.targets.emplace(path, Ref<SceneObject>(const_cast<SceneObject*>(object)));
        if (!added && it->second.Get() != object) {
            // Two objects share the path: the copy falls back to finding it by name.
            table.targets.erase(it);
            ambiguous.insert(path);
        }
    }

    const SceneObject& root;
    CopyTable& table;
    std::unordered_set<std::string> ambiguous;
};

// Fills `out` from the object and then, depth first, from its children, so originals lists a
// parent before its descendants. On false, `out` and the table are partly filled and must be
// dropped.
bool WriteObject(const SceneObject& object, WriteContext& context, CopyTable& table, ObjectData& out, std::string& error) {
    table.originals.push_back(&object);
    const Transform& transform = object.GetTransform();
    out.name = object.Name();
    out.tag = object.Tag();
    out.layer = object.Layer();
    out.active = object.ActiveSelf();
    out.position = transform.LocalPosition();
    out.rotation = transform.LocalRotation();
    out.scale = transform.LocalScale();
    for (auto& component : object.Components()) {
        // The Transform is skipped because its pose was stored above. Components waiting to be
        // destroyed are not carried into the copy.
        if (dynamic_cast<const Transform*>(component.get()) || component->IsDestroyPending()) continue;
        const TypeInfo* type = component->Type();
        // A subclass that does not describe itself would come back as its described base.
        if (!type || !type->IsComponent() || ShortTypeName(typeid(*component).name()) != type->Name()) {
            // Refusing the whole copy avoids a silent change of class: a component whose Type() is
            // inherited from its base would otherwise be rebuilt as that base.
            error = object.Path() + ": component " + ShortTypeName(typeid(*component).name()) +
                    " describes no fields of its own and cannot be copied";
            return false;
        }
        ComponentData data;
        data.type = type;
        data.enabled = component->Enabled();
        data.fields = Reflect::WriteObjectMembers(*component, context);
        out.components.push_back(std::move(data));
    }
    for (const Transform* child : transform.Children()) {
        if (child->GetSceneObject().IsDestroyPending()) continue;
        ObjectData childData;
        if (!WriteObject(child->GetSceneObject(), context, table, childData, error)) return false;
        out.children.push_back(std::move(childData));
    }
    return true;
}

// Works in the original's runtime. The table and `data` are locals, which is enough because Build
// uses them before it returns.
SceneObject* FromLive(const SceneObject& original, Transform* parent, const Placement& placement) {
    Runtime& runtime = original.GetRuntime();
    CopyTable table;
    CopyWriter writer(original, table);
    WriteContext context;
    context.writer = &writer;
    ObjectData data;
    std::string error;
    std::string label = "copy of " + original.Path();
    if (!WriteObject(original, context, table, data, error)) {
        Log::Error("Cannot instantiate " + label + ": " + error);
        return nullptr;
    }
    // WriteObject stored the local pose, which means something else once the original's parents
    // are gone. For example, a child at local x 2 under an unrotated, unscaled parent at x 10 must
    // be copied at x 12.
    if (!parent) {
        const Transform& t = original.GetTransform();
        data.position = t.Position();
        data.rotation = t.Rotation();
        data.scale = t.LossyScale();
    }
    return Build(runtime, data, label, parent, placement, &table);
}

} // namespace

SceneObject* Instantiate(const Template& asset, Transform* parent) { return FromTemplate(asset, parent, {}); }

SceneObject* Instantiate(const Template& asset, const Vec3& position, const Quat& rotation, Transform* parent) {
    return FromTemplate(asset, parent, {true, position, rotation});
}

SceneObject* Instantiate(const TemplateRef& asset, Transform* parent) {
    if (!asset) {
        Log::Error("Cannot instantiate an unset template");
        return nullptr;
    }
    return Instantiate(*asset, parent);
}

SceneObject* Instantiate(const TemplateRef& asset, const Vec3& position, const Quat& rotation, Transform* parent) {
    if (!asset) {
        Log::Error("Cannot instantiate an unset template");
        return nullptr;
    }
    return Instantiate(*asset, position, rotation, parent);
}

SceneObject* Instantiate(const SceneObject& original, Transform* parent) { return FromLive(original, parent, {}); }

SceneObject* Instantiate(const SceneObject& original, const Vec3& position, const Quat& rotation, Transform* parent) {
    return FromLive(original, parent, {true, position, rotation});
}

} // namespace lurch::engine::core
