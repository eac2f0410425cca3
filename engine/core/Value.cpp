/*
 * Looks up, changes and prints nodes of a value tree. A map is a list of pairs searched from the
 * front, so keys keep the order in which they were added and a lookup costs more as the map grows.
 */
#include "engine/core/Value.h"

#include <sstream>

namespace lurch::engine::core {

const Value* Value::Find(std::string_view key) const {
    if (!IsMap()) return nullptr;
    for (auto& [k, v] : Members())
        if (k == key) return &v;
    return nullptr;
}

Value& Value::Set(std::string key, Value value) {
    // Kinds other than null and map make Members throw.
    if (IsNull()) data = MapType{};
    for (auto& [k, v] : Members())
        if (k == key) return v = std::move(value);
    Members().emplace_back(std::move(key), std::move(value));
    // Adding another member later may move the storage and leave this reference dangling.
    return Members().back().second;
}

std::string_view Value::KindName(Kind kind) {
    switch (kind) {
    case Kind::Null: return "null";
    case Kind::Bool: return "bool";
    case Kind::Int: return "int";
    case Kind::Float: return "float";
    case Kind::String: return "string";
    case Kind::List: return "list";
    case Kind::Map: return "map";
    }
    return "?";
}

// Recurses through lists and maps, giving text such as {"a":[1,true]}. Quotes inside strings are
// not escaped, so it is for reading, not for parsing back.
std::string Value::Describe() const {
    std::ostringstream out;
    switch (GetKind()) {
    case Kind::Null: out << "null"; break;
    case Kind::Bool: out << (AsBool() ? "true" : "false"); break;
    case Kind::Int: out << AsInt(); break;
    case Kind::Float: out << AsNumber(); break;
    case Kind::String: out << '"' << AsString() << '"'; break;
    case Kind::List: {
        out << '[';
        for (size_t i = 0; i < Items().size(); ++i) out << (i ? "," : "") << Items()[i].Describe();
        out << ']';
        break;
    }
    case Kind::Map: {
        out << '{';
        bool first = true;
        for (auto& [k, v] : Members()) {
            out << (first ? "" : ",") << '"' << k << "\":" << v.Describe();
            first = false;
        }
        out << '}';
        break;
    }
    }
    return out.str();
}

} // namespace lurch::engine::core
