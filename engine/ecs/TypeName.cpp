#include "engine/ecs/TypeName.h"

namespace lurch::engine::ecs::detail {

std::string TypeNameFromSignature(std::string_view signature) {
    // g++ and clang both write "... [with T = <type>; ...]" or "... [T = <type>]".
    const std::string_view marker = "T = ";
    std::size_t start = signature.find(marker);
    if (start == std::string_view::npos) return std::string(signature);
    start += marker.size();
    int depth = 0;
    std::size_t end = start;
    for (; end < signature.size(); ++end) {
        char c = signature[end];
        if (c == '<' || c == '(' || c == '[') {
            ++depth;
        } else if (c == '>' || c == ')' || (c == ']' && depth > 0)) {
            --depth;
        } else if (depth == 0 && (c == ';' || c == ']')) {
            break;
        }
    }
    return StripQualifiers(signature.substr(start, end - start));
}

std::string StripQualifiers(std::string_view name) {
    std::string out;
    out.reserve(name.size());
    // clang spells it "(anonymous namespace)"; its space and brackets would stop the scan below.
    const std::string_view anonymous = "(anonymous namespace)::";
    for (std::size_t i = 0; i < name.size();) {
        if (name.compare(i, anonymous.size(), anonymous) == 0) {
            i += anonymous.size();
            continue;
        }
        if (name.compare(i, 2, "::") != 0) {
            out.push_back(name[i++]);
            continue;
        }
        // Erase the qualifier just written: back to the last separator outside brackets, so
        // "Outer<int>::" and "TestBody()::" go as a whole.
        std::size_t pos = out.size();
        int depth = 0;
        while (pos > 0) {
            char c = out[pos - 1];
            if (c == '>' || c == ')') {
                ++depth;
            } else if (c == '<' || c == '(') {
                if (depth == 0) break;
                --depth;
            } else if (depth == 0 && (c == ' ' || c == ',' || c == '*' || c == '&')) {
                break;
            }
            --pos;
        }
        out.erase(pos);
        i += 2;
    }
    return out;
}

} // namespace lurch::engine::ecs::detail
