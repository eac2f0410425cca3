#pragma once
// The one optional argument an animation event passes to its method: nothing, a bool, a
// number or a text, as the scene file writes it.
#include <string>

#include "engine/core/Codec.h"

namespace lurch::engine::animation {

struct EventArgument {
    core::Value value;
    bool Empty() const { return value.IsNull(); }
};

} // namespace lurch::engine::animation

namespace lurch::engine::core {

template <> struct Codec<animation::EventArgument> {
    static std::string Name() { return "event argument"; }
    static bool Read(animation::EventArgument& out, const Value& v, ReadContext& c) {
        if (v.IsList() || v.IsMap()) return c.Fail(detail::Mismatch("bool, number or text", v));
        out.value = v;
        return true;
    }
    static Value Write(const animation::EventArgument& in, WriteContext&) { return in.value; }
};

} // namespace lurch::engine::core
