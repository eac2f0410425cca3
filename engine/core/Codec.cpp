/*
 * Turns colours, rotations and float groups into Values and back. ReadFloats is the shared reader:
 * ReadColor, the Quat codec and the vector codecs in Codec.h pass it their component names, and it
 * takes either a list or a map. A failed read ends in ReadContext::Fail, which stores the message
 * and returns false.
 */
#include "engine/core/Codec.h"

#include <cstdio>

namespace lurch::engine::core {
namespace detail {

std::string Mismatch(std::string_view wanted, const Value& got) {
    return "expected " + std::string(wanted) + ", found " + std::string(Value::KindName(got.GetKind())) + " " +
           got.Describe();
}

// A list must hold exactly `count` numbers, while a map may name fewer: elements it leaves out
// keep what `out` held, so callers fill in defaults first. A failure part way through can leave
// earlier elements already overwritten.
bool ReadFloats(const Value& v, float* out, int count, const char* const* names, ReadContext& c, std::string_view what) {
    if (v.IsList()) {
        if (int(v.Items().size()) != count) return c.Fail(Mismatch(what, v));
        for (int i = 0; i < count; ++i) {
            if (!v.Items()[size_t(i)].IsNumber()) return c.Fail(Mismatch(what, v));
            out[i] = float(v.Items()[size_t(i)].AsNumber());
        }
        return true;
    }
    if (v.IsMap()) {
        for (auto& [key, item] : v.Members()) {
            int index = -1;
            for (int i = 0; i < count; ++i)
                if (key == names[i]) index = i;
            // An unknown key fails the whole read, so a misspelt component is reported instead of
            // dropped.
            if (index < 0 || !item.IsNumber()) return c.Fail(Mismatch(what, v));
            out[index] = float(item.AsNumber());
        }
        return true;
    }
    return c.Fail(Mismatch(what, v));
}

Value WriteFloats(const float* in, int count) {
    Value::ListType items;
    for (int i = 0; i < count; ++i) items.emplace_back(double(in[i]));
    return Value::List(std::move(items));
}

bool ReadColor(const Value& v, Color& out, ReadContext& c) {
    if (v.IsString()) {
        const std::string& s = v.AsString();
        unsigned r = 0, g = 0, b = 0, a = 255;
        // The length is checked because sscanf would ignore text after the last digits it needs.
        // "#FF8000" gives 255, 128, 0 and keeps alpha at 255.
        bool ok = (s.size() == 7 && std::sscanf(s.c_str(), "#%02x%02x%02x", &r, &g, &b) == 3) ||
                  (s.size() == 9 && std::sscanf(s.c_str(), "#%02x%02x%02x%02x", &r, &g, &b, &a) == 4);
        if (!ok) return c.Fail(Mismatch("colour", v));
        out = {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
        return true;
    }
    static const char* const names[] = {"r", "g", "b", "a"};
    // A map that omits r, g or b keeps the current channel, but an omitted alpha becomes 1, as it
    // does for a three-element list.
    float f[4] = {out.r, out.g, out.b, 1.0f};
    if (v.IsList() && v.Items().size() == 3) {
        if (!ReadFloats(v, f, 3, names, c, "colour")) return false;
    } else if (!ReadFloats(v, f, 4, names, c, "colour")) {
        return false;
    }
    out = {f[0], f[1], f[2], f[3]};
    return true;
}

} // namespace detail

bool Codec<Quat>::Read(Quat& out, const Value& v, ReadContext& c) {
    static const char* const names[] = {"x", "y", "z", "w"};
    if (v.IsList() && v.Items().size() == 3) {
        Vec3 e{0};
        if (!detail::ReadFloats(v, &e[0], 3, names, c, "rotation")) return false;
        out = EulerToQuat(e);
        return true;
    }
    // Starting from identity lets a map name only some parts: {y: 1} becomes (0, 1, 0, 1), which
    // normalises to 90 degrees about y.
    float q[4] = {0, 0, 0, 1};
    if (!detail::ReadFloats(v, q, 4, names, c, "rotation")) return false;
    // The constructor takes w first, whereas the data order is x, y, z, w.
    Quat read(q[3], q[0], q[1], q[2]);
    if (glm::length(read) < 1e-6f) return c.Fail("rotation " + v.Describe() + " has no length");
    out = glm::normalize(read);
    return true;
}

Value Codec<Quat>::Write(const Quat& in, WriteContext&) {
    Vec3 e = QuatToEuler(in);
    return detail::WriteFloats(&e[0], 3);
}

} // namespace lurch::engine::core
