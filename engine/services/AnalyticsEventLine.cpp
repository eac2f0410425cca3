/*
 * Turns an event into a single line of JSON and finds events again in lines read back. Write
 * assembles the text by hand, leaving the escaping of strings to the JSON library. Recover relies
 * on IsEvent for validation and on the opening text it shares with Write.
 */
#include "engine/services/AnalyticsEventLine.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include <nlohmann/json.hpp>

namespace lurch::engine::services {
using nlohmann::json;

namespace {

// Recover searches for these exact bytes, so Write must keep starting its lines with them.
constexpr std::string_view EVENT_START = "{\"event\":";

// Adds the quotes too. A line break inside the text is escaped, which keeps each event on one
// line.
void AppendText(std::string& out, std::string_view text) {
    // Broken UTF-8 in a skin id must not cost the whole event.
    out += json(std::string(text)).dump(-1, ' ', false, json::error_handler_t::replace);
}

void AppendValue(std::string& out, const AnalyticsValue& value) {
    char buffer[64];
    if (const auto* text = std::get_if<std::string>(&value)) {
        AppendText(out, *text);
    } else if (const auto* number = std::get_if<std::int32_t>(&value)) {
        out += std::to_string(*number);
    } else if (const auto* real = std::get_if<float>(&value)) {
        if (!std::isfinite(*real)) {
            out += "null";
            return;
        }
        auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, *real);
        out.append(buffer, error == std::errc() ? end : buffer);
    } else {
        out += std::get<bool>(value) ? "true" : "false";
    }
}

} // namespace

std::string AnalyticsEventLine::Write(std::string_view name, const AnalyticsParams& params, double seconds) {
    // Later values of a repeated key replace the earlier one in its place.
    std::vector<const AnalyticsParam*> unique;
    // Holds pointers into params rather than copies. Keys a=1, b=2, a=3 end up as a=3, b=2.
    for (const AnalyticsParam& param : params) {
        bool replaced = false;
        for (const AnalyticsParam*& seen : unique)
            if (seen->key == param.key) seen = &param, replaced = true;
        if (!replaced) unique.push_back(&param);
    }
    std::string out(EVENT_START);
    AppendText(out, name);
    out += ",\"params\":{";
    for (std::size_t i = 0; i < unique.size(); ++i) {
        if (i) out += ',';
        AppendText(out, unique[i]->key);
        out += ':';
        AppendValue(out, unique[i]->value);
    }
    char t[32];
    // A negative or non-finite time is written as 0.000.
    std::snprintf(t, sizeof t, "%.3f", std::isfinite(seconds) && seconds > 0 ? seconds : 0.0);
    out += "},\"t\":";
    out += t;
    out += '}';
    return out;
}

bool AnalyticsEventLine::IsEvent(std::string_view line) {
    // With exceptions turned off, broken JSON comes back as a discarded value.
    json document = json::parse(line.begin(), line.end(), nullptr, false);
    if (document.is_discarded() || !document.is_object()) return false;
    auto event = document.find("event");
    auto params = document.find("params");
    return event != document.end() && event->is_string() && params != document.end() && params->is_object();
}

std::string_view AnalyticsEventLine::Recover(std::string_view line) {
    if (IsEvent(line)) return line;
    // A crash mid-write leaves a fragment without its line break; the next event is appended
    // right behind it.
    const std::size_t start = line.rfind(EVENT_START);
    // A start of 0 is the whole line, which has already failed the check. For a torn
    // {"event":"a","par followed by a complete event, the last match begins the complete one, and
    // only that part is returned. The result is a view into line, so the caller's text must
    // outlive it.
    if (start == std::string_view::npos || start == 0) return {};
    std::string_view rest = line.substr(start);
    return IsEvent(rest) ? rest : std::string_view();
}

} // namespace lurch::engine::services
