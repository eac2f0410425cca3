/*
 * Turns JSON text into typed values and typed values back into JSON text. Parse collects into a
 * local map and hands it over only when every member has passed, so one bad member rejects the
 * whole text. WriteFile serialises through Write into a temporary file and then renames that file,
 * and errors travel back as text, with nothing logged here.
 */
#include "engine/services/RemoteSettingsPayload.h"

#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <fstream>
#include <limits>
#include <system_error>

#include <nlohmann/json.hpp>

#include "engine/core/JsonText.h"

namespace lurch::engine::services {
using core::Value;
using nlohmann::json;

bool RemoteSettingsPayload::Parse(std::string_view text, RemoteValues& out, std::string& error) {
    json document;
    core::JsonParseError why;
    if (!core::JsonText::Parse(text, document, why)) {
        error = "not JSON (" + why.message + ")";
        return false;
    }
    if (!document.is_object()) {
        error = std::string("a JSON ") + document.type_name() + ", not an object of key -> value";
        return false;
    }
    RemoteValues values;
    for (auto& [key, item] : document.items()) {
        Value value;
        switch (item.type()) {
        case json::value_t::boolean: value = Value(item.get<bool>()); break;
        case json::value_t::number_integer: value = Value(item.get<std::int64_t>()); break;
        // The JSON library stores non-negative integers as unsigned, so a plain 5 arrives here and
        // not in the case above. Up to 9223372036854775807 the number stays an integer;
        // 9223372036854775808 no longer fits the signed type and becomes a double, which can lose
        // low digits.
        case json::value_t::number_unsigned: {
            std::uint64_t n = item.get<std::uint64_t>();
            value = n <= std::uint64_t(std::numeric_limits<std::int64_t>::max()) ? Value(std::int64_t(n)) : Value(double(n));
            break;
        }
        case json::value_t::number_float: value = Value(item.get<double>()); break;
        case json::value_t::string: value = Value(item.get<std::string>()); break;
        default:
            error = "key '" + key + "' holds " + item.type_name() + "; a value is true/false, a number or a text";
            return false;
        }
        values.emplace(key, std::move(value));
    }
    out = std::move(values);
    return true;
}

std::string RemoteSettingsPayload::Write(const RemoteValues& values) {
    // Starting from an explicit object makes an empty map come out as {}; a default json would be
    // written as null, which Parse refuses.
    json document = json::object();
    for (const auto& [key, value] : values) {
        switch (value.GetKind()) {
        case Value::Kind::Bool: document[key] = value.AsBool(); break;
        case Value::Kind::Int: document[key] = value.AsInt(); break;
        case Value::Kind::Float: document[key] = value.AsNumber(); break;
        case Value::Kind::String: document[key] = value.AsString(); break;
        default: break; // Parse makes no other kinds
        }
    }
    return document.dump(2) + "\n";
}

bool RemoteSettingsPayload::WriteFile(const std::filesystem::path& file, const RemoteValues& values, std::string& error) {
    // The process id tells instances apart, the counter threads of one instance.
    static std::atomic<unsigned> written{0};
    std::filesystem::path temporary = file;
    // With process id 4711 the first write to remote_settings.json goes to
    // remote_settings.json.4711-0.tmp. Staying in the same directory keeps the rename within one
    // file system.
    temporary += "." + std::to_string(::getpid()) + "-" + std::to_string(written++) + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        // The flush brings out errors such as a full disk while they can still be reported; the
        // stream's destructor would swallow them.
        if (!out || !(out << Write(values)) || !out.flush()) {
            error = "cannot write " + temporary.string();
            out.close();
            std::error_code ignored;
            std::filesystem::remove(temporary, ignored);
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(temporary, file, ec);
    if (ec) {
        // The message is built first because the clean-up below overwrites ec.
        error = "cannot replace " + file.string() + ": " + ec.message();
        std::filesystem::remove(temporary, ec);
        return false;
    }
    return true;
}

} // namespace lurch::engine::services
