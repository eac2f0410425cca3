#pragma once
// How each member type reads from and writes to a Value. Records, references, lists and
// listener lists have their codecs in Reflect.h and Event.h.
#include <cmath>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Value.h"

namespace lurch::engine::core {

class SceneObject;
class TypeInfo;
template <class T> class TypeBuilder;

// Finds the objects that references in data name. Scene loading supplies one.
class ReferenceResolver {
public:
    virtual ~ReferenceResolver() = default;
    // `pick` chooses the wanted part (the object, its transform, a component) of the object
    // the reference names; null with `error` set when nothing fits.
    virtual Object* Resolve(const Value& reference, const std::function<Object*(SceneObject&)>& pick,
                            std::string& error) = 0;
};

// Turns objects back into references when an instance is written out (template copies).
class ReferenceWriter {
public:
    virtual ~ReferenceWriter() = default;
    virtual Value Write(const Object* target) = 0;
};

struct ReadContext {
    ReferenceResolver* resolver = nullptr;
    std::string error; // set by the codec that failed
    bool Fail(std::string text) {
        error = std::move(text);
        return false;
    }
};

struct WriteContext {
    ReferenceWriter* writer = nullptr;
};

template <class T, class Enable = void> struct Codec; // no codec: the member cannot be described

template <class T> struct IsRef : std::false_type {};
template <class T> struct IsRef<Ref<T>> : std::true_type {};

namespace detail {
std::string Mismatch(std::string_view wanted, const Value& got);
bool ReadFloats(const Value& v, float* out, int count, const char* const* names, ReadContext& c, std::string_view what);
Value WriteFloats(const float* in, int count);
bool ReadColor(const Value& v, Color& out, ReadContext& c);
} // namespace detail

template <> struct Codec<bool> {
    static std::string Name() { return "bool"; }
    static bool Read(bool& out, const Value& v, ReadContext& c) {
        if (v.IsBool()) return out = v.AsBool(), true;
        return c.Fail(detail::Mismatch("bool", v));
    }
    static Value Write(bool in, WriteContext&) { return in; }
};

template <class T> struct Codec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
    static std::string Name() { return "int"; }
    static bool Read(T& out, const Value& v, ReadContext& c) {
        if (v.IsInt() || (v.IsNumber() && std::floor(v.AsNumber()) == v.AsNumber())) {
            int64_t n = v.AsInt();
            if (n < int64_t(std::numeric_limits<T>::min()) || (n > 0 && uint64_t(n) > uint64_t(std::numeric_limits<T>::max())))
                return c.Fail("integer " + v.Describe() + " is out of range");
            return out = T(n), true;
        }
        return c.Fail(detail::Mismatch("int", v));
    }
    static Value Write(T in, WriteContext&) { return int64_t(in); }
};

template <class T> struct Codec<T, std::enable_if_t<std::is_enum_v<T>>> {
    static std::string Name() { return "enum"; }
    static bool Read(T& out, const Value& v, ReadContext& c) {
        std::underlying_type_t<T> n{};
        if (!Codec<std::underlying_type_t<T>>::Read(n, v, c)) return false;
        return out = T(n), true;
    }
    static Value Write(T in, WriteContext&) { return int64_t(in); }
};

template <class T> struct Codec<T, std::enable_if_t<std::is_floating_point_v<T>>> {
    static std::string Name() { return "float"; }
    static bool Read(T& out, const Value& v, ReadContext& c) {
        if (v.IsNumber()) return out = T(v.AsNumber()), true;
        return c.Fail(detail::Mismatch("float", v));
    }
    static Value Write(T in, WriteContext&) { return double(in); }
};

template <> struct Codec<std::string> {
    static std::string Name() { return "string"; }
    static bool Read(std::string& out, const Value& v, ReadContext& c) {
        if (v.IsString()) return out = v.AsString(), true;
        if (v.IsNull()) return out.clear(), true;
        return c.Fail(detail::Mismatch("string", v));
    }
    static Value Write(const std::string& in, WriteContext&) { return in; }
};

// Absent is distinct from empty (a text value that was never set).
template <class T> struct Codec<std::optional<T>> {
    static std::string Name() { return Codec<T>::Name() + "?"; }
    static bool Read(std::optional<T>& out, const Value& v, ReadContext& c) {
        if (v.IsNull()) return out.reset(), true;
        T value{};
        if (!Codec<T>::Read(value, v, c)) return false;
        out = std::move(value);
        return true;
    }
    static Value Write(const std::optional<T>& in, WriteContext& c) { return in ? Codec<T>::Write(*in, c) : Value(); }
};

template <int N, class V> struct VectorCodec {
    static std::string Name() { return "vector" + std::to_string(N); }
    static bool Read(V& out, const Value& v, ReadContext& c) {
        static const char* const names[] = {"x", "y", "z", "w"};
        return detail::ReadFloats(v, &out[0], N, names, c, Name());
    }
    static Value Write(const V& in, WriteContext&) { return detail::WriteFloats(&in[0], N); }
};
template <> struct Codec<Vec2> : VectorCodec<2, Vec2> {};
template <> struct Codec<Vec3> : VectorCodec<3, Vec3> {};
template <> struct Codec<Vec4> : VectorCodec<4, Vec4> {};

// Rotations read as Euler degrees [x, y, z] or as a quaternion {x, y, z, w}; written as Euler.
template <> struct Codec<Quat> {
    static std::string Name() { return "rotation"; }
    static bool Read(Quat& out, const Value& v, ReadContext& c);
    static Value Write(const Quat& in, WriteContext&);
};

// Colours read as [r, g, b(, a)], {r, g, b, a} or "#RRGGBB(AA)".
template <> struct Codec<Color> {
    static std::string Name() { return "colour"; }
    static bool Read(Color& out, const Value& v, ReadContext& c) { return detail::ReadColor(v, out, c); }
    static Value Write(const Color& in, WriteContext&) {
        const float f[4] = {in.r, in.g, in.b, in.a};
        return detail::WriteFloats(f, 4);
    }
};

template <class T> struct Codec<std::vector<T>> {
    static std::string Name() { return "list of " + Codec<T>::Name(); }
    static bool Read(std::vector<T>& out, const Value& v, ReadContext& c) {
        if (v.IsNull()) return out.clear(), true;
        if (!v.IsList()) return c.Fail(detail::Mismatch("list", v));
        std::vector<T> items(v.Items().size());
        for (size_t i = 0; i < items.size(); ++i)
            if (!Codec<T>::Read(items[i], v.Items()[i], c)) return c.Fail("item " + std::to_string(i) + ": " + c.error);
        out = std::move(items);
        return true;
    }
    static Value Write(const std::vector<T>& in, WriteContext& c) {
        Value::ListType items;
        for (const T& item : in) items.push_back(Codec<T>::Write(item, c));
        return Value::List(std::move(items));
    }
};

template <class T> struct Codec<Ref<T>> {
    static std::string Name() { return "reference"; }
    // "path" names the object (its part of type T); "path#Type" names its component of that
    // type, for fields typed with a base class.
    static bool Read(Ref<T>& out, const Value& v, ReadContext& c) {
        if (v.IsNull()) return out.Reset(), true;
        if (!c.resolver) return c.Fail("references cannot be resolved here");
        std::string error;
        Object* found = nullptr;
        size_t hash = v.IsString() ? v.AsString().find('#') : std::string::npos;
        if (hash == std::string::npos) {
            found = c.resolver->Resolve(v, [](SceneObject& o) -> Object* { return Pick(o); }, error);
        } else {
            std::string typeName = v.AsString().substr(hash + 1);
            found = c.resolver->Resolve(
                Value(v.AsString().substr(0, hash)),
                [&typeName](SceneObject& o) -> Object* { return PickNamed(o, typeName); }, error);
        }
        if (!found) return c.Fail(error);
        out.Reset(static_cast<T*>(found));
        return true;
    }
    static Value Write(const Ref<T>& in, WriteContext& c) { return c.writer && in ? c.writer->Write(in.Get()) : Value(); }
    static Object* Pick(SceneObject& o);
    static Object* PickNamed(SceneObject& o, const std::string& typeName);
};

} // namespace lurch::engine::core
