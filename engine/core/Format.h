#pragma once
// "{0} and {1}" style formatting for the game's fixed message texts (g++ 12 has no std::format).
// "{}" takes the next argument in order; an index past the arguments is left as written.
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace lurch::engine::core {

namespace detail {
std::string FormatPieces(std::string_view pattern, const std::vector<std::string>& args);

template <class T> std::string ToText(const T& value) {
    if constexpr (std::is_convertible_v<const T&, std::string_view>) {
        return std::string(std::string_view(value));
    } else {
        std::ostringstream out;
        out << value;
        return out.str();
    }
}
} // namespace detail

template <class... Args> std::string Format(std::string_view pattern, const Args&... args) {
    return detail::FormatPieces(pattern, {detail::ToText(args)...});
}

} // namespace lurch::engine::core
