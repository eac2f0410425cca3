/*
 * Fills "{}" and "{N}" placeholders with ready-made strings; anything else in braces is copied
 * unchanged.
 */
#include "engine/core/Format.h"

namespace lurch::engine::core::detail {

std::string FormatPieces(std::string_view pattern, const std::vector<std::string>& args) {
    std::string out;
    out.reserve(pattern.size() + 16);
    size_t next = 0;
    for (size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == '{') {
            size_t close = pattern.find('}', i);
            if (close != std::string_view::npos) {
                std::string_view inside = pattern.substr(i + 1, close - i - 1);
                bool digits = !inside.empty() && inside.find_first_not_of("0123456789") == std::string_view::npos;
                if (inside.empty() || digits) {
                    // An explicit index does not advance `next`: "{} {0} {}" with a and b gives "a
                    // a b".
                    size_t index = inside.empty() ? next++ : std::stoul(std::string(inside));
                    // With no such argument, `i` stays on the brace, so the placeholder is copied
                    // out as written.
                    if (index < args.size()) {
                        out += args[index];
                        i = close;
                        continue;
                    }
                }
            }
        }
        out += pattern[i];
    }
    return out;
}

} // namespace lurch::engine::core::detail
