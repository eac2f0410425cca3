/*
 * Turns scene and template data into live objects and reads their component fields. Make walks the
 * data recursively, creating objects and components and noting each component's field map in
 * `pending`; ApplyFields then reads those maps with the builder itself as the reference resolver.
 * Resolve tries the copy table first and walks the written path if that gives nothing. Both depend
 * on `holder` and `scope`, which ApplyFields sets for the component being read and clears when it
 * ends. If a field fails, the objects made so far are destroyed and the build reports the error.
 */
#include "engine/core/SceneBuilder.h"

#include <algorithm>

#include "engine/core/Format.h"
#include "engine/core/Reflect.h"
#include "engine/core/Runtime.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"

namespace lurch::engine::core {
namespace {

// Escapes a key for use in a JSON pointer: "a/b~c" becomes "a~1b~0c". Going character by character
// keeps the "~" of a new "~1" from being escaped again.
std::string PointerToken(std::string_view token) {
    std::string out;
    for (char c : token) out += c == '~' ? std::string("~0") : c == '/' ? std::string("~1") : std::string(1, c);
    return out;
}

// "/A/B" gives an empty step, "A" and "B"; FindPath relies on empty steps being kept. The views
// point into `path`, which must outlive them.
std::vector<std::string_view> SplitSlashes(std::string_view path) {
    std::vector<std::string_view> steps;
    size_t start = 0;
    for (;;) {
        size_t slash = path.find('/', start);
        steps.push_back(path.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start));
        if (slash == std::string_view::npos) return steps;
        start = slash + 1;
    }
}

// An object queued for destruction stays in the hierarchy until the queue is processed, so name
// searches must pass over it.
bool Usable(const SceneObject* o) { return o && !o->IsDestroyPending(); }

} // namespace

SceneBuilder::SceneBuilder(Runtime& owner, int scene, std::vector<int> alsoSearch)
    : runtime(owner), sceneId(scene), searchScenes(std::move(alsoSearch)) {}

bool SceneBuilder::Build(const std::vector<ObjectData>& tops, const std::string& label, Transform* parent,
                         std::string& error) {
    std::vector<const ObjectData*> list;
    for (const ObjectData& data : tops) list.push_back(&data);
    return BuildTops(list, label, parent, error);
}

bool SceneBuilder::Build(const ObjectData& top, const std::string& label, Transform* parent, std::string& error) {
    return BuildTops({&top}, label, parent, error);
}

// `pending` keeps pointers into the data, so `tops` and the templates they use must stay alive and
// unchanged until this returns.
bool SceneBuilder::BuildTops(const std::vector<const ObjectData*>& tops, const std::string& label, Transform* parent,
                             std::string& error) {
    scopes.clear();
    pending.clear();
    topObjects.clear();
    created.clear();
    Scope& outer = scopes.emplace_back(Scope{label, {}});
    for (const ObjectData* data : tops) {
        SceneObject* object = Make(*data, parent, outer);
        topObjects.push_back(object);
        outer.tops.emplace_back(object->Name(), object);
    }
    if (!ApplyFields(error)) {
        DestroyCreated();
        return false;
    }
    // Moved last, so the persistent set never holds half-read objects.
    for (size_t i = 0; i < tops.size(); ++i)
        if (tops[i]->persistent && !parent) runtime.MarkPersistent(*topObjects[i]);
    return true;
}

// A template is made first by a recursive call with its own scope, then this entry's values are
// laid over the result. Only the branch that really creates an object adds to `created`, so a
// template copy is listed once, before its children.
SceneObject* SceneBuilder::Make(const ObjectData& data, Transform* parent, Scope& documentScope) {
    SceneObject* object = nullptr;
    if (data.templateAsset) {
        const Template& asset = *data.templateAsset;
        // Inside the template, "/<root>" names this copy: the template's own document.
        Scope& inner = scopes.emplace_back(Scope{asset.Path(), {}});
        object = Make(asset.Root(), parent, inner);
        inner.tops.emplace_back(asset.RootName(), object);
    } else {
        std::string name = data.name.value_or("Object");
        object = parent ? &runtime.CreateObject(name, parent) : &runtime.CreateObjectInScene(name, sceneId);
        created.push_back(object);
    }

    if (data.name && *data.name != object->Name()) {
        // Components are named after their object; a renamed template copy renames them too.
        for (auto& c : object->Components())
            if (c->Name() == object->Name()) c->SetName(*data.name);
        object->SetName(*data.name);
    }
    if (data.tag) object->SetTag(*data.tag);
    if (data.layer) object->SetLayer(*data.layer);
    Transform& transform = object->GetTransform();
    if (data.position) transform.SetLocalPosition(*data.position);
    if (data.rotation) transform.SetLocalRotation(*data.rotation);
    if (data.scale) transform.SetLocalScale(*data.scale);

    // If a template has two components of one type, the first entry of that type overrides the
    // first, the second the second, and a third adds a new one. Added components are claimed too,
    // so a later entry cannot match them.
    std::vector<Component*> claimed;
    for (const ComponentData& entry : data.components) {
        Component* target = nullptr;
        if (data.templateAsset) // an override: the template's first unclaimed component of the type
            for (auto& existing : object->Components())
                if (existing->Type() == entry.type &&
                    std::find(claimed.begin(), claimed.end(), existing.get()) == claimed.end()) {
                    target = existing.get();
                    break;
                }
        if (!target) target = &object->AddComponent(entry.type->CreateComponent());
        claimed.push_back(target);
        if (entry.enabled) target->SetEnabled(*entry.enabled);
        // The scope is that of the document that wrote the entry, so an override's "/A" is looked
        // up there and not in the template. The template's own fields were queued earlier, so the
        // override is applied after them.
        if (entry.fields.IsMap() && !entry.fields.Members().empty())
            pending.push_back({Ref<Component>(target), Ref<SceneObject>(object), &entry.fields, &documentScope, entry.pointer});
    }
    for (const ObjectData& child : data.children) Make(child, &transform, documentScope);
    if (data.active) object->SetActive(*data.active);
    return object;
}

bool SceneBuilder::ApplyFields(std::string& error) {
    for (const PendingFields& entry : pending) {
        Component* component = entry.component.Get();
        holder = entry.holder.Get();
        scope = entry.scope;
        // Reading an earlier entry may have destroyed this component or its object.
        if (!component || !holder) continue;
        // One member at a time, so a failure can name its key.
        for (auto& [key, value] : entry.fields->Members()) {
            ReadContext context;
            context.resolver = this;
            if (Reflect::ReadObjectMembers(*component, Value::Map({{key, value}}), context)) continue;
            error = Format("{0}: {1}/fields/{2}: object '{3}', component {4}: {5}", scope->label, entry.pointer,
                           PointerToken(key), holder->Path(), component->TypeName(), context.error);
            holder = nullptr;
            scope = nullptr;
            return false;
        }
    }
    holder = nullptr;
    scope = nullptr;
    return true;
}

// Destroying the tops takes their children along. Clearing the lists keeps Tops and Created from
// handing out dead pointers.
void SceneBuilder::DestroyCreated() {
    std::vector<Ref<SceneObject>> made(topObjects.begin(), topObjects.end());
    runtime.DestroyImmediate(made);
    topObjects.clear();
    created.clear();
}

Object* SceneBuilder::Resolve(const Value& reference, const std::function<Object*(SceneObject&)>& pick,
                              std::string& error) {
    if (!reference.IsString()) {
        error = "a reference is a path string, found " + reference.Describe();
        return nullptr;
    }
    if (!holder || !scope) {
        error = "references are read only while a scene or template is built";
        return nullptr;
    }
    const std::string& path = reference.AsString();
    SceneObject* found = FromCopyTable(path);
    if (!found) found = FindPath(path, error);
    if (!found) return nullptr;
    Object* picked = pick(*found);
    if (!picked) error = "'" + path + "' names " + found->Path() + ", which has no component of the wanted type";
    return picked;
}

// Needs `created` in the same order as `originals`. With originals A, B, C, a path that stood for
// B has index 1 and gives created[1], B's copy. Null sends Resolve on to the path search.
SceneObject* SceneBuilder::FromCopyTable(const std::string& path) const {
    if (!copyTable) return nullptr;
    auto it = copyTable->targets.find(path);
    if (it == copyTable->targets.end() || !it->second) return nullptr;
    const SceneObject* original = it->second.Get();
    auto& originals = copyTable->originals;
    auto inside = std::find(originals.begin(), originals.end(), original);
    if (inside == originals.end()) return it->second.Get(); // outside the copy: the original target
    size_t index = size_t(inside - originals.begin());
    return index < created.size() ? created[index] : nullptr;
}

// Document names are compared as written, so a template's "/Door" still finds a copy renamed
// "Door2". Where names repeat, the first usable match wins.
SceneObject* SceneBuilder::FindTop(std::string_view name) const {
    for (auto& [written, object] : scope->tops)
        if (written == name && Usable(object)) return object;
    std::vector<int> order{sceneId};
    order.insert(order.end(), searchScenes.begin(), searchScenes.end());
    for (int id : order)
        for (Transform* t : runtime.RootsOf(id))
            if (t->GetSceneObject().Name() == name && Usable(&t->GetSceneObject())) return &t->GetSceneObject();
    return nullptr;
}

SceneObject* SceneBuilder::FindPath(const std::string& path, std::string& error) const {
    auto fail = [&](const std::string& why) -> SceneObject* {
        error = "'" + path + "': " + why;
        return nullptr;
    };
    if (path.empty()) return fail("an empty path names no object");
    std::vector<std::string_view> steps = SplitSlashes(path);
    SceneObject* at = holder;
    size_t i = 0;
    if (path.front() == '/') {
        if (steps.size() < 2 || steps[1].empty() || steps[1] == "." || steps[1] == "..")
            return fail("an absolute path starts with the name of a top-level object");
        at = FindTop(steps[1]);
        if (!at)
            return fail(Format("no top-level object '{0}' in {1}, the loaded scenes or the persistent objects", steps[1],
                               scope->label));
        i = 2;
    }
    // "/A/B/../C" starts here at A with i = 2, goes down to B, back up to A, then to C. A trailing
    // slash leaves an empty step and fails.
    for (; i < steps.size(); ++i) {
        std::string_view step = steps[i];
        if (step.empty()) return fail("empty step between slashes");
        if (step == ".") continue;
        if (step == "..") {
            // This can climb out of the built objects into the parent they were placed under.
            Transform* up = at->GetTransform().Parent();
            if (!up) return fail("'..' climbs above " + at->Path() + ", which is at the top");
            at = &up->GetSceneObject();
            continue;
        }
        SceneObject* next = nullptr;
        for (Transform* child : at->GetTransform().Children())
            if (child->GetSceneObject().Name() == step && Usable(&child->GetSceneObject())) {
                next = &child->GetSceneObject();
                break;
            }
        if (!next) return fail(Format("{0} has no child '{1}'", at->Path(), step));
        at = next;
    }
    return at;
}

} // namespace lurch::engine::core
