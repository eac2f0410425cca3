/*
 * Parses JSON with a nesting limit and turns the library's exceptions into a JsonParseError. A
 * parser callback watches the depth while the text is read, and the result reaches the caller's
 * value just when both the syntax and the depth are fine.
 */
#include "engine/core/JsonText.h"

#include <cstdio>

#include <nlohmann/json.hpp>

namespace lurch::engine::core {
namespace {

// nlohmann says "[json.exception.parse_error.101] parse error at line L, column C: what".
JsonParseError FromParserMessage(const std::string& what) {
    JsonParseError error;
    std::string tail = what;
    size_t at = what.find(" at line ");
    if (at != std::string::npos &&
        std::sscanf(what.c_str() + at, " at line %d, column %d", &error.line, &error.column) == 2) {
        size_t colon = what.find(": ", at);
        if (colon != std::string::npos) tail = what.substr(colon + 2);
    } else {
        // sscanf may have filled the line before failing on the column, so both are reset to mean
        // unknown.
        error.line = error.column = 0;
        size_t bracket = what.find("] ");
        if (bracket != std::string::npos) tail = what.substr(bracket + 2);
    }
    error.message = "malformed JSON: " + tail;
    return error;
}

} // namespace

std::string JsonParseError::Describe(const std::string& label) const {
    if (line > 0) return label + ":" + std::to_string(line) + ":" + std::to_string(column) + ": " + message;
    return label + ": " + message;
}

template <class Json> bool JsonText::Parse(std::string_view text, Json& out, JsonParseError& error, int maxDepth) {
    bool tooDeep = false;
    // Once a container opens too deep, nothing more is kept: the parser itself does not
    // recurse, so the rest of the text is only scanned.
    typename Json::parser_callback_t limit = [&](int depth, typename Json::parse_event_t event, Json&) {
        // The outermost container starts at depth 0, so a maxDepth of 1 accepts [1] but refuses
        // [[1]].
        if (!tooDeep && depth >= maxDepth &&
            (event == Json::parse_event_t::object_start || event == Json::parse_event_t::array_start))
            tooDeep = true;
        return !tooDeep;
    };
    // Parsing into a local leaves `out` untouched on failure.
    Json parsed;
    bool malformed = false;
    try {
        parsed = Json::parse(text.begin(), text.end(), limit, true);
    } catch (const typename Json::exception& e) {
        error = FromParserMessage(e.what());
        malformed = true;
    }
    // Depth is tested first, so text that is both too deep and malformed is reported as too deep.
    if (tooDeep) {
        error = JsonParseError{0, 0, "JSON nested deeper than " + std::to_string(maxDepth) + " levels"};
        return false;
    }
    if (malformed) return false;
    out = std::move(parsed);
    return true;
}

// The template body lives in this source file, so other files can link against just these two
// instantiations.
template bool JsonText::Parse(std::string_view, nlohmann::json&, JsonParseError&, int);
template bool JsonText::Parse(std::string_view, nlohmann::ordered_json&, JsonParseError&, int);

} // namespace lurch::engine::core
