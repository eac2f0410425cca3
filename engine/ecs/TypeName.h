#pragma once
// Readable type names for developer listings: "lurch::game::PlayerRotateSystem" reads as
// "PlayerRotateSystem", template arguments lose their namespaces too.
#include <string>
#include <string_view>

namespace lurch::engine::ecs {

namespace detail {
// Takes the compiler's signature of RawSignature<T>() and returns T without qualifiers.
std::string TypeNameFromSignature(std::string_view signature);
// Drops every namespace or enclosing-scope qualifier: "a::B<c::D>" -> "B<D>".
std::string StripQualifiers(std::string_view name);

template <class T> constexpr std::string_view RawSignature() { return __PRETTY_FUNCTION__; }
} // namespace detail

template <class T> const std::string& TypeName() {
    static const std::string name = detail::TypeNameFromSignature(detail::RawSignature<T>());
    return name;
}

} // namespace lurch::engine::ecs
