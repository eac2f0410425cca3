/*
 * Looks up described members and methods by name and uses them to read, write and call objects. A
 * dotted path is split and walked to a final member, whose own functions then convert the value;
 * whole-object reading and writing go through the same descriptions. In a MemberInfo, read takes a
 * Value into the object and write produces a Value from it. Persistent event listeners are stored
 * as target and method name, checked when loaded and called through Invoke. Failures travel back
 * as messages, and are logged for listener calls.
 */
#include "engine/core/Reflect.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"

namespace lurch::engine::core {

bool TypeInfo::IsA(const TypeInfo& other) const {
    for (const TypeInfo* t = this; t; t = t->base)
        if (t == &other) return true;
    return false;
}

// The search starts at the most derived type, so a member there hides one of the same name in a
// base. `owner` reports the declaring type, whose FromObject gives the pointer that the member's
// functions work on.
const MemberInfo* TypeInfo::FindMember(std::string_view memberName, const TypeInfo** owner) const {
    for (const TypeInfo* t = this; t; t = t->base)
        for (const MemberInfo& m : t->members)
            if (m.name == memberName) {
                if (owner) *owner = t;
                return &m;
            }
    return nullptr;
}

const MethodInfo* TypeInfo::FindMethod(std::string_view methodName, const TypeInfo** owner) const {
    for (const TypeInfo* t = this; t; t = t->base)
        for (const MethodInfo& m : t->methods)
            if (m.name == methodName) {
                if (owner) *owner = t;
                return &m;
            }
    return nullptr;
}

// Base members come first, at each level of the chain.
std::vector<const MemberInfo*> TypeInfo::AllMembers() const {
    std::vector<const MemberInfo*> out;
    if (base) out = base->AllMembers();
    for (const MemberInfo& m : members) out.push_back(&m);
    return out;
}

TypeRegistry& TypeRegistry::Global() {
    static TypeRegistry registry;
    return registry;
}

// Adding the same TypeInfo again has no effect. A different type with a name already taken is
// logged but still added, so All() lists both while Find returns the earlier one.
void TypeRegistry::Add(const TypeInfo& info) {
    for (const TypeInfo* t : types)
        if (t == &info) return;
    if (const TypeInfo* clash = Find(info.Name()); clash && clash != &info)
        Log::Error("Two described types share the name " + info.Name() + "; scene files reach only the first");
    types.push_back(&info);
}

const TypeInfo* TypeRegistry::Find(std::string_view name) const {
    for (const TypeInfo* t : types)
        if (t->Name() == name) return t;
    return nullptr;
}

std::vector<const TypeInfo*> TypeRegistry::All() const { return types; }

namespace Reflect {

std::string NotAMemberMessage(std::string_view member, const Object& target) {
    return Format("Member '{0}' on target {1} is neither a field nor property", member, target.ToString());
}

std::string ReadOnlyMessage(std::string_view member, const Object& target) {
    return Format("Property '{0}' on target {1} is readonly", member, target.ToString());
}

namespace {

// "glow.color.r" gives three parts. Empty segments are kept, so the result has at least one part,
// even for an empty path. The views point into `path`, which must outlive them.
std::vector<std::string_view> SplitPath(std::string_view path) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    for (;;) {
        size_t dot = path.find('.', start);
        parts.push_back(path.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start));
        if (dot == std::string_view::npos) break;
        start = dot + 1;
    }
    return parts;
}

// Walks every segment but the last; leaves the instance, its type and its object.
struct Cursor {
    // The object stays the same while the walk goes through nested values, so messages can name
    // it; it changes when a reference is followed.
    Object* object;
    const TypeInfo* type;
    void* instance;
};

// Sets `last` just on success, with `at` left on the instance that holds that member.
ReflectResult Walk(Object& target, const std::vector<std::string_view>& parts, Cursor& at, const MemberInfo*& last) {
    at = {&target, target.Type(), nullptr};
    if (at.type) at.instance = at.type->FromObject(target);
    for (size_t i = 0; i < parts.size(); ++i) {
        const TypeInfo* owner = nullptr;
        const MemberInfo* m = at.type ? at.type->FindMember(parts[i], &owner) : nullptr;
        if (!m) return ReflectResult::Fail(NotAMemberMessage(parts[i], *at.object));
        // The instance is a void pointer, so the compiler cannot adjust it for a base class; the
        // owner has to supply its own. If FromObject gives null, the current instance is kept.
        if (owner != at.type && owner->FromObject(*at.object)) at.instance = owner->FromObject(*at.object);
        if (i + 1 == parts.size()) {
            last = m;
            return ReflectResult::Ok();
        }
        // A nested value lives inside the current instance, so the walk moves to its address and
        // keeps the object.
        if (m->nestedType && m->address) {
            at.instance = m->address(at.instance);
            at.type = m->nestedType;
        } else if (m->referenced) {
            // A reference leads to another object, so object, type and instance all start afresh
            // there. An empty reference ends the walk with its own message.
            Object* next = m->referenced(at.instance);
            if (!next)
                return ReflectResult::Fail(Format("Reference '{0}' on target {1} is empty", parts[i], at.object->ToString()));
            at = {next, next->Type(), nullptr};
            if (at.type) at.instance = at.type->FromObject(*next);
        } else {
            // This member has nothing inside it, so the next segment is the one reported. The last
            // segment returned above, so i + 1 is in range.
            return ReflectResult::Fail(NotAMemberMessage(parts[i + 1], *at.object));
        }
    }
    return ReflectResult::Fail(NotAMemberMessage("", target));
}

} // namespace

ReflectResult SetMember(Object& target, std::string_view path, const Value& value) {
    ReadContext context;
    return SetMember(target, path, value, context);
}

ReflectResult SetMember(Object& target, std::string_view path, const Value& value, ReadContext& context) {
    auto parts = SplitPath(path);
    Cursor at{};
    const MemberInfo* m = nullptr;
    if (ReflectResult walked = Walk(target, parts, at, m); !walked) return walked;
    // The message names the object reached by the walk, which may differ from `target` when the
    // path followed a reference.
    if (m->readOnly || !m->read) return ReflectResult::Fail(ReadOnlyMessage(parts.back(), *at.object));
    if (!m->read(at.instance, value, context))
        return ReflectResult::Fail(Format("Member '{0}' on target {1} cannot take {2}: {3}", parts.back(),
                                          at.object->ToString(), value.Describe(), context.error));
    return ReflectResult::Ok();
}

ReflectResult GetMember(const Object& target, std::string_view path, Value& out) {
    auto parts = SplitPath(path);
    Cursor at{};
    const MemberInfo* m = nullptr;
    // The walk is shared with SetMember and takes a non-const object; the const is dropped for
    // that call.
    if (ReflectResult walked = Walk(const_cast<Object&>(target), parts, at, m); !walked) return walked;
    WriteContext context;
    out = m->write(at.instance, context);
    return ReflectResult::Ok();
}

// The method's declaring type supplies the instance pointer, as for members. Unlike members,
// `method` is a single name and not a dotted path.
ReflectResult Invoke(Object& target, std::string_view method, const std::vector<Value>& args) {
    const TypeInfo* type = target.Type();
    const TypeInfo* owner = nullptr;
    const MethodInfo* m = type ? type->FindMethod(method, &owner) : nullptr;
    if (!m) return ReflectResult::Fail(Format("Method '{0}' on target {1} does not exist", method, target.ToString()));
    std::string error;
    // A method without parameters can answer an event that carries values: its arguments are
    // dropped instead of being refused as too many.
    std::vector<Value> used = m->arity == 0 ? std::vector<Value>{} : args;
    if (!m->invoke(owner->FromObject(target), used, error))
        return ReflectResult::Fail(Format("Method '{0}' on target {1}: {2}", method, target.ToString(), error));
    return ReflectResult::Ok();
}

// Works on a bare address, so it suits nested values that are not Objects. The same pointer serves
// members declared in base types. Entries are applied in map order, so a failure leaves the
// earlier ones already set.
bool ReadMembers(void* instance, const TypeInfo& type, const Value& map, ReadContext& context) {
    if (!map.IsMap()) return context.Fail("expected a map of members of " + type.Name());
    for (auto& [key, value] : map.Members()) {
        const MemberInfo* m = type.FindMember(key);
        if (!m) return context.Fail("no member '" + key + "' in " + type.Name());
        if (m->readOnly || !m->read) return context.Fail("member '" + key + "' of " + type.Name() + " is read-only");
        // Putting the key in front of the inner error makes a nested failure read as a trail, such
        // as 'outer': 'inner': reason.
        if (!m->read(instance, value, context)) return context.Fail("'" + key + "': " + context.error);
    }
    return true;
}

Value WriteMembers(const void* instance, const TypeInfo& type, WriteContext& context) {
    Value out = Value::Map();
    for (const MemberInfo* m : type.AllMembers())
        if (!m->isProperty) out.Set(m->name, m->write(instance, context));
    return out;
}

// Like ReadMembers, but each member gets the pointer of the type that declares it, which matters
// when a base does not start at the object's own address. Entries set before a failure stay set.
bool ReadObjectMembers(Object& target, const Value& map, ReadContext& context) {
    const TypeInfo* type = target.Type();
    // An object that describes nothing accepts an empty map, so data that sets no fields still
    // loads.
    if (!type) return map.IsMap() && map.Members().empty() ? true : context.Fail(target.ToString() + " describes no members");
    if (!map.IsMap()) return context.Fail("expected a map of members of " + type->Name());
    for (auto& [key, value] : map.Members()) {
        const TypeInfo* owner = nullptr;
        const MemberInfo* m = type->FindMember(key, &owner);
        if (!m) return context.Fail(NotAMemberMessage(key, target));
        if (m->readOnly || !m->read) return context.Fail(ReadOnlyMessage(key, target));
        // The lookup above succeeded, so `owner` is set.
        if (!m->read(owner->FromObject(target), value, context)) return context.Fail("'" + key + "': " + context.error);
    }
    return true;
}

// Properties are left out, although reading does accept writable ones. An object without a
// described type gives an empty map.
Value WriteObjectMembers(const Object& target, WriteContext& context) {
    Value out = Value::Map();
    const TypeInfo* type = target.Type();
    std::vector<const TypeInfo*> chain;
    // Inserting at the front turns the walk from derived to base into an order that starts at the
    // root type.
    for (const TypeInfo* t = type; t; t = t->Base()) chain.insert(chain.begin(), t);
    for (const TypeInfo* t : chain) {
        void* instance = t->FromObject(const_cast<Object&>(target));
        for (const MemberInfo* m : t->AllMembers()) {
            const TypeInfo* owner = nullptr;
            t->FindMember(m->name, &owner);
            // AllMembers includes inherited members, so the owner test keeps those of this level.
            // With Base holding a and Derived holding b, a is written on the Base pass and b on
            // the Derived pass.
            if (owner == t && !m->isProperty) out.Set(m->name, m->write(instance, context));
        }
    }
    return out;
}

} // namespace Reflect

namespace detail {

// Fixed arguments replace the event's own. A failed call is logged and not reported to the caller.
void InvokePersistentCall(const PersistentCall& call, const std::vector<Value>& eventArgs) {
    Object* target = call.target.Get();
    if (!target) return; // the listener's object is gone: nothing to call
    ReflectResult r = Reflect::Invoke(*target, call.method, call.hasFixedArgs ? call.fixedArgs : eventArgs);
    if (!r) Log::Error(r.message);
}

// Appends to `out` without clearing it, and on failure keeps the listeners already read. A null
// value counts as no listeners.
bool ReadPersistentCalls(std::vector<PersistentCall>& out, const Value& v, ReadContext& c) {
    if (v.IsNull()) return true;
    if (!v.IsList()) return c.Fail(Mismatch("list of listeners", v));
    for (const Value& item : v.Items()) {
        const Value* target = item.Find("target");
        const Value* method = item.Find("method");
        if (!target || !method || !method->IsString()) return c.Fail("a listener needs \"target\" and \"method\"");
        if (!c.resolver) return c.Fail("listeners cannot be resolved here");
        std::string componentName;
        if (const Value* comp = item.Find("component"); comp && comp->IsString()) componentName = comp->AsString();
        std::string error;
        // The resolver finds the scene object and the callback picks what to call on it. Component
        // names must match exactly, so a subclass is not found under its base's name, and the
        // first match wins.
        Object* found = c.resolver->Resolve(
            *target,
            [&](SceneObject& o) -> Object* {
                if (componentName.empty() || componentName == "SceneObject") return &o;
                for (auto& comp : o.Components())
                    if (comp->TypeName() == componentName) return comp.get();
                return nullptr;
            },
            error);
        // With no error from the resolver, the object was found but lacked the component, so that
        // name is reported.
        if (!found) return c.Fail("listener target: " + (error.empty() ? "no " + componentName : error));
        const TypeInfo* type = found->Type();
        // Checking the method now makes a misspelled name fail on loading instead of when the
        // event fires.
        if (!type || !type->FindMethod(method->AsString()))
            return c.Fail(Format("Method '{0}' on target {1} does not exist", method->AsString(), found->ToString()));
        PersistentCall call;
        call.target.Reset(found);
        call.method = method->AsString();
        // An empty list still counts as fixed arguments: the method then gets none, while a
        // missing list lets the event's values through.
        if (const Value* args = item.Find("args"); args && args->IsList()) {
            call.hasFixedArgs = true;
            call.fixedArgs = args->Items();
        }
        out.push_back(std::move(call));
    }
    return true;
}

// Produces the form that ReadPersistentCalls takes. Listeners whose target is gone are dropped,
// and without a writer the list is empty because targets cannot be expressed.
Value WritePersistentCalls(const std::vector<PersistentCall>& calls, WriteContext& c) {
    Value::ListType items;
    for (const PersistentCall& call : calls) {
        Object* target = call.target.Get();
        if (!target || !c.writer) continue;
        Value item = Value::Map();
        item.Set("target", c.writer->Write(target));
        // A missing component name means the scene object itself when read back, so it is written
        // just for other targets.
        if (!dynamic_cast<SceneObject*>(target)) item.Set("component", std::string(target->TypeName()));
        item.Set("method", call.method);
        if (call.hasFixedArgs) item.Set("args", Value::List(call.fixedArgs));
        items.push_back(std::move(item));
    }
    return Value::List(std::move(items));
}

} // namespace detail
} // namespace lurch::engine::core
