#pragma once
// Scene files name the UI's enum values ("alignment": "MiddleCenter") instead of numbers. An
// enum opts in by specialising EnumNames with its names in value order (values 0, 1, 2, ...)
// and deriving core::Codec<E> from NamedEnumCodec<E>. Numbers still read, for old data.
#include <span>
#include <string>
#include <string_view>

#include "engine/core/Codec.h"

namespace lurch::engine::ui {

template <class E> struct EnumNames; // static constexpr const char* TYPE; static constexpr const char* NAMES[]

namespace detail {
bool ReadNamedEnum(int& out, const core::Value& v, core::ReadContext& c, std::string_view typeName,
                   std::span<const char* const> names);
std::string_view NameOfEnumValue(int value, std::span<const char* const> names);
} // namespace detail

template <class E> struct NamedEnumCodec {
    static std::string Name() { return EnumNames<E>::TYPE; }
    static bool Read(E& out, const core::Value& v, core::ReadContext& c) {
        int n = 0;
        if (!detail::ReadNamedEnum(n, v, c, EnumNames<E>::TYPE, EnumNames<E>::NAMES)) return false;
        out = E(n);
        return true;
    }
    static core::Value Write(E in, core::WriteContext&) {
        std::string_view name = detail::NameOfEnumValue(int(in), EnumNames<E>::NAMES);
        return name.empty() ? core::Value(int(in)) : core::Value(name);
    }
};

} // namespace lurch::engine::ui
