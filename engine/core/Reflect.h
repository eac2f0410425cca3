#pragma once
// Field reflection. Each class describes its members once; scene loading, the tuning binder
// and debug tools all go through that one description.
//
//   class Mover : public Component {
//       LURCH_TYPE(Mover)
//   public:
//       float speed = 1;
//   };
//   void Mover::Describe(TypeBuilder<Mover>& t) { t.Field("speed", &Mover::speed); }
//
// Plain records describe themselves with a free function found by lookup:
//   void Describe(TypeBuilder<Swerve>& t);
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Codec.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Value.h"

namespace lurch::engine::core {

class Component;

struct MemberInfo {
    std::string name;
    std::string typeName;
    bool isProperty = false;
    bool readOnly = false;
    // Fields only: where the field lives inside an instance.
    std::function<void*(void*)> address;
    // The description of a nested record field, so paths can continue into it.
    const TypeInfo* nestedType = nullptr;
    // Reference fields only: the object the field currently points at.
    std::function<Object*(void*)> referenced;
    std::function<bool(void*, const Value&, ReadContext&)> read;
    std::function<Value(const void*, WriteContext&)> write;
};

struct MethodInfo {
    std::string name;
    int arity = 0;
    std::function<bool(void*, const std::vector<Value>&, std::string&)> invoke;
};

class TypeInfo {
public:
    explicit TypeInfo(std::string typeName) : name(std::move(typeName)) {}
    const std::string& Name() const { return name; }
    const TypeInfo* Base() const { return base; }
    bool IsA(const TypeInfo& other) const;
    // Searches this type, then its bases; `owner` receives the type that declares it.
    const MemberInfo* FindMember(std::string_view memberName, const TypeInfo** owner = nullptr) const;
    // Address of this type's part of an object of this type (or derived from it).
    void* FromObject(Object& object) const { return fromObject ? fromObject(&object) : nullptr; }
    const MethodInfo* FindMethod(std::string_view methodName, const TypeInfo** owner = nullptr) const;
    // Own members first, base members before them, in declaration order.
    std::vector<const MemberInfo*> AllMembers() const;
    bool IsComponent() const { return bool(create); }
    std::unique_ptr<Component> CreateComponent() const { return create ? create() : nullptr; }

private:
    template <class T> friend class TypeBuilder;
    std::string name;
    const TypeInfo* base = nullptr;
    std::vector<MemberInfo> members;
    std::vector<MethodInfo> methods;
    std::function<std::unique_ptr<Component>()> create;
    std::function<void*(Object*)> fromObject;
};

// What a reflected write reports; `message` holds the full error text on failure.
struct [[nodiscard]] ReflectResult {
    bool ok = true;
    std::string message;
    explicit operator bool() const { return ok; }
    static ReflectResult Ok() { return {}; }
    static ReflectResult Fail(std::string text) { return {false, std::move(text)}; }
};

template <class T> const TypeInfo& TypeOf();

// Every type a scene file may name, by name.
class TypeRegistry {
public:
    static TypeRegistry& Global();
    template <class T> const TypeInfo& Register() {
        const TypeInfo& info = TypeOf<T>();
        Add(info);
        return info;
    }
    void Add(const TypeInfo& info);
    const TypeInfo* Find(std::string_view name) const;
    std::vector<const TypeInfo*> All() const;

private:
    std::vector<const TypeInfo*> types;
};

namespace Reflect {
// The exact texts the tuning binder reports.
std::string NotAMemberMessage(std::string_view member, const Object& target);
std::string ReadOnlyMessage(std::string_view member, const Object& target);

// Writes `value` into the member at a "." chained path (fields, nested records, references).
ReflectResult SetMember(Object& target, std::string_view path, const Value& value);
ReflectResult SetMember(Object& target, std::string_view path, const Value& value, ReadContext& context);
ReflectResult GetMember(const Object& target, std::string_view path, Value& out);
// Calls a described method with arguments converted from values.
ReflectResult Invoke(Object& target, std::string_view method, const std::vector<Value>& args = {});
// Reads a whole record from a map of member values; unknown names are errors.
bool ReadMembers(void* instance, const TypeInfo& type, const Value& map, ReadContext& context);
// Writes the fields (not the properties) of a record.
Value WriteMembers(const void* instance, const TypeInfo& type, WriteContext& context);
// The same for a described object, including the members of its described bases.
bool ReadObjectMembers(Object& target, const Value& map, ReadContext& context);
Value WriteObjectMembers(const Object& target, WriteContext& context);
} // namespace Reflect

namespace detail {
// Only classes can describe themselves; testing a scalar would instantiate TypeBuilder<int>.
template <class T> concept HasStaticDescribe = std::is_class_v<T> && requires(TypeBuilder<T>& b) { T::Describe(b); };
template <class T> concept HasFreeDescribe = std::is_class_v<T> && requires(TypeBuilder<T>& b) { Describe(b); };
} // namespace detail

template <class T> class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& target) : info(target) {}

    template <class B> TypeBuilder& Base() {
        static_assert(std::is_base_of_v<B, T>);
        info.base = &TypeOf<B>();
        return *this;
    }

    template <class M> TypeBuilder& Field(std::string name, M T::*field) {
        MemberInfo m;
        m.name = std::move(name);
        m.typeName = Codec<M>::Name();
        m.address = [field](void* obj) -> void* { return &(static_cast<T*>(obj)->*field); };
        if constexpr (detail::HasStaticDescribe<M> || detail::HasFreeDescribe<M>) m.nestedType = &TypeOf<M>();
        if constexpr (IsRef<M>::value)
            m.referenced = [field](void* obj) -> Object* { return (static_cast<T*>(obj)->*field).Get(); };
        m.read = [field](void* obj, const Value& v, ReadContext& c) {
            return Codec<M>::Read(static_cast<T*>(obj)->*field, v, c);
        };
        m.write = [field](const void* obj, WriteContext& c) {
            return Codec<M>::Write(static_cast<const T*>(obj)->*field, c);
        };
        info.members.push_back(std::move(m));
        return *this;
    }

    // A property whose setter may do more than store (parse, notify). Getter and setter are
    // callables taking the instance: [](const T& t) { ... }, [](T& t, V v) { ... }.
    template <class Get, class Set> TypeBuilder& Property(std::string name, Get getter, Set setter) {
        using V = std::decay_t<std::invoke_result_t<Get, const T&>>;
        MemberInfo m = PropertyBase<V>(std::move(name), getter);
        m.read = [setter](void* obj, const Value& v, ReadContext& c) {
            V value{};
            if (!Codec<V>::Read(value, v, c)) return false;
            setter(*static_cast<T*>(obj), std::move(value));
            return true;
        };
        info.members.push_back(std::move(m));
        return *this;
    }

    template <class Get> TypeBuilder& ReadOnlyProperty(std::string name, Get getter) {
        using V = std::decay_t<std::invoke_result_t<Get, const T&>>;
        MemberInfo m = PropertyBase<V>(std::move(name), getter);
        m.readOnly = true;
        info.members.push_back(std::move(m));
        return *this;
    }

    // A method scene listeners and tools may call by name: void f() or void f(A) with A a
    // value type (bool, int, float, string).
    TypeBuilder& Method(std::string name, void (T::*fn)()) {
        info.methods.push_back({std::move(name), 0, [fn](void* obj, const std::vector<Value>&, std::string&) {
                                    (static_cast<T*>(obj)->*fn)();
                                    return true;
                                }});
        return *this;
    }
    template <class A> TypeBuilder& Method(std::string name, void (T::*fn)(A)) {
        using V = std::decay_t<A>;
        info.methods.push_back({std::move(name), 1, [fn](void* obj, const std::vector<Value>& args, std::string& error) {
                                    V value{};
                                    ReadContext context;
                                    if (args.size() != 1 || !Codec<V>::Read(value, args[0], context)) {
                                        error = args.size() != 1 ? "expects one argument" : context.error;
                                        return false;
                                    }
                                    (static_cast<T*>(obj)->*fn)(std::move(value));
                                    return true;
                                }});
        return *this;
    }

    void ObjectCast() {
        info.fromObject = [](Object* o) -> void* { return static_cast<void*>(static_cast<T*>(o)); };
    }
    // Lets scene files create the component by its type name.
    void Factory() {
        info.create = [] { return std::unique_ptr<Component>(std::make_unique<T>()); };
    }

private:
    template <class V, class Get> MemberInfo PropertyBase(std::string name, Get getter) {
        MemberInfo m;
        m.name = std::move(name);
        m.typeName = Codec<V>::Name();
        m.isProperty = true;
        m.write = [getter](const void* obj, WriteContext& c) { return Codec<V>::Write(getter(*static_cast<const T*>(obj)), c); };
        return m;
    }
    TypeInfo& info;
};

template <class T> const TypeInfo& TypeOf() {
    static const TypeInfo* info = [] {
        auto* built = new TypeInfo(ShortTypeName(typeid(T).name()));
        TypeBuilder<T> builder(*built);
        if constexpr (detail::HasStaticDescribe<T>)
            T::Describe(builder);
        else if constexpr (detail::HasFreeDescribe<T>)
            Describe(builder);
        if constexpr (std::is_base_of_v<Object, T>) builder.ObjectCast();
        if constexpr (std::is_base_of_v<Component, T> && std::is_default_constructible_v<T> && !std::is_abstract_v<T>)
            builder.Factory();
        return built;
    }();
    return *info;
}

// Described records read and write as maps of their members.
template <class T> struct Codec<T, std::enable_if_t<detail::HasStaticDescribe<T> || detail::HasFreeDescribe<T>>> {
    static std::string Name() { return TypeOf<T>().Name(); }
    static bool Read(T& out, const Value& v, ReadContext& c) {
        if (v.IsNull()) return true;
        if (!v.IsMap()) return c.Fail(detail::Mismatch(Name(), v));
        return Reflect::ReadMembers(&out, TypeOf<T>(), v, c);
    }
    static Value Write(const T& in, WriteContext& c) { return Reflect::WriteMembers(&in, TypeOf<T>(), c); }
};

namespace detail {
bool ReadPersistentCalls(std::vector<PersistentCall>& out, const Value& v, ReadContext& c);
Value WritePersistentCalls(const std::vector<PersistentCall>& calls, WriteContext& c);
} // namespace detail

// Listener lists read as [{"target": path, "component": "Type", "method": "Name", "args": [...]}].
template <class... Args> struct Codec<Event<Args...>> {
    static std::string Name() { return "event"; }
    static bool Read(Event<Args...>& out, const Value& v, ReadContext& c) {
        std::vector<PersistentCall> calls;
        if (!detail::ReadPersistentCalls(calls, v, c)) return false;
        out.ClearPersistentCalls();
        for (auto& call : calls) out.AddPersistentCall(std::move(call));
        return true;
    }
    static Value Write(const Event<Args...>& in, WriteContext& c) { return detail::WritePersistentCalls(in.PersistentCalls(), c); }
};

} // namespace lurch::engine::core

#include "engine/core/SceneObject.h"

namespace lurch::engine::core {
template <class T> Object* Codec<Ref<T>>::Pick(SceneObject& o) {
    if constexpr (std::is_same_v<T, SceneObject> || std::is_same_v<T, Object>)
        return &o;
    else if constexpr (std::is_same_v<T, Transform>)
        return &o.GetTransform();
    else
        return o.template GetComponent<T>();
}
template <class T> Object* Codec<Ref<T>>::PickNamed(SceneObject& o, const std::string& typeName) {
    for (auto& component : o.Components())
        if (component->TypeName() == typeName && !component->IsDestroyPending())
            if (T* typed = dynamic_cast<T*>(component.get())) return typed;
    return nullptr;
}
} // namespace lurch::engine::core

// Inside a component class: gives it a described type.
#define LURCH_TYPE(Class)                                                                           \
public:                                                                                             \
    static const ::lurch::engine::core::TypeInfo& StaticType() { return ::lurch::engine::core::TypeOf<Class>(); } \
    const ::lurch::engine::core::TypeInfo* Type() const override { return &StaticType(); }          \
    static void Describe(::lurch::engine::core::TypeBuilder<Class>& type);                          \
                                                                                                    \
private:
