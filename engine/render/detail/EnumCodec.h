/*
 * Translates enums to and from scene data through a table of values and names that the caller
 * passes in. Read accepts either form, while Write prefers the name and falls back to the number.
 */
#pragma once
// Enums in scene data read as their names ("SolidColor"), or as their numbers.
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/Codec.h"

namespace lurch::engine::render::detail {

template <class E, size_t N> struct EnumCodec {
    using Names = std::pair<E, std::string_view>[N];

    // Names must match exactly, and numbers must be in the table too. On failure `out` keeps its
    // value and the message lists the known names.
    static bool Read(E& out, const core::Value& v, core::ReadContext& c, const Names& names, std::string_view type) {
        if (v.IsString()) {
            for (const auto& [value, name] : names)
                if (name == v.AsString()) return out = value, true;
        } else if (v.IsInt()) {
            for (const auto& [value, name] : names)
                if (int64_t(value) == v.AsInt()) return out = value, true;
        }
        std::string known;
        for (const auto& [value, name] : names) known += (known.empty() ? "" : ", ") + std::string(name);
        return c.Fail(std::string(type) + " is one of " + known + "; got " + v.Describe());
    }
    static core::Value Write(E in, const Names& names) {
        for (const auto& [value, name] : names)
            if (value == in) return core::Value(name);
        return core::Value(int64_t(in));
    }
};

} // namespace lurch::engine::render::detail
