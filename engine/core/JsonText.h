#pragma once
// JSON that comes from outside the program (content files, server answers, the player's
// files) is parsed here, with a cap on nesting checked while parsing: a document nested too
// deep is never built, because building, copying or walking one recurses once per level and
// a hostile file would overflow the stack. Include from modules that link nlohmann-json.
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace lurch::engine::core {

struct JsonParseError {
    int line = 0, column = 0; // where the text went wrong; 0 when not known
    std::string message;      // "malformed JSON: ..." or "JSON nested deeper than N levels"

    // "label:L:C: message", or "label: message" without a position.
    std::string Describe(const std::string& label) const;
};

class JsonText {
public:
    // Far above what the game's files use (scene objects and field values have their own,
    // smaller limits); far below what would strain the stack.
    static constexpr int MAX_DEPTH = 1024;

    // Json is nlohmann::json or nlohmann::ordered_json. False, with `error` set, when `text`
    // is not one JSON value or nests arrays and maps deeper than `maxDepth`.
    template <class Json>
    [[nodiscard]] static bool Parse(std::string_view text, Json& out, JsonParseError& error, int maxDepth = MAX_DEPTH);
};

} // namespace lurch::engine::core
