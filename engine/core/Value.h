#pragma once
// A small dynamic value tree: what scene files, templates and tuning writes hand to reflected
// members. Maps keep their key order so a written scene reads back the same.
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace lurch::engine::core {

class Value {
public:
    enum class Kind { Null, Bool, Int, Float, String, List, Map };
    using ListType = std::vector<Value>;
    using MapType = std::vector<std::pair<std::string, Value>>;

    Value() = default;
    Value(bool v) : data(v) {}
    Value(int v) : data(int64_t(v)) {}
    Value(int64_t v) : data(v) {}
    Value(float v) : data(double(v)) {}
    Value(double v) : data(v) {}
    Value(std::string v) : data(std::move(v)) {}
    Value(std::string_view v) : data(std::string(v)) {}
    Value(const char* v) : data(std::string(v)) {}
    static Value List(ListType items = {}) { Value v; v.data = std::move(items); return v; }
    static Value Map(MapType members = {}) { Value v; v.data = std::move(members); return v; }

    Kind GetKind() const { return Kind(data.index()); }
    bool IsNull() const { return GetKind() == Kind::Null; }
    bool IsBool() const { return GetKind() == Kind::Bool; }
    bool IsNumber() const { return GetKind() == Kind::Int || GetKind() == Kind::Float; }
    bool IsInt() const { return GetKind() == Kind::Int; }
    bool IsString() const { return GetKind() == Kind::String; }
    bool IsList() const { return GetKind() == Kind::List; }
    bool IsMap() const { return GetKind() == Kind::Map; }

    bool AsBool() const { return std::get<bool>(data); }
    int64_t AsInt() const { return IsInt() ? std::get<int64_t>(data) : int64_t(std::get<double>(data)); }
    double AsNumber() const { return IsInt() ? double(std::get<int64_t>(data)) : std::get<double>(data); }
    const std::string& AsString() const { return std::get<std::string>(data); }
    const ListType& Items() const { return std::get<ListType>(data); }
    ListType& Items() { return std::get<ListType>(data); }
    const MapType& Members() const { return std::get<MapType>(data); }
    MapType& Members() { return std::get<MapType>(data); }

    // Map lookup; null when absent or not a map.
    const Value* Find(std::string_view key) const;
    // Adds or replaces a map member (turns a null into a map).
    Value& Set(std::string key, Value value);

    static std::string_view KindName(Kind kind);
    // Compact JSON-like text, for messages.
    std::string Describe() const;

    bool operator==(const Value& other) const = default;

private:
    std::variant<std::monostate, bool, int64_t, double, std::string, ListType, MapType> data;
};

} // namespace lurch::engine::core
