/*
 * Reads JSON text into scene records, stopping at the first mistake with a message that says where
 * it is. Read loads the bytes and hands them to Parse, which builds a JSON tree and walks it with
 * a Parser: the file level calls the object level, which calls itself for children and the
 * component level for components. Object properties and component fields both pass through the
 * engine's own Value type. A failing step sets the error text and returns false, and its callers
 * pass that straight up.
 */
#include "engine/core/SceneFile.h"

#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Codec.h"
#include "engine/core/JsonText.h"
#include "engine/core/Reflect.h"
#include "engine/core/Template.h"

namespace lurch::engine::core {
namespace {

// Ordered, so field maps keep the order they were written in.
using Json = nlohmann::ordered_json;

// Escapes a key for use in a JSON pointer: "a/b~c" becomes "a~1b~0c". Going character by character
// keeps the ~ of an inserted ~1 from being escaped again.
std::string EscapePointerToken(std::string_view token) {
    std::string out;
    for (char c : token) {
        if (c == '~')
            out += "~0";
        else if (c == '/')
            out += "~1";
        else
            out += c;
    }
    return out;
}

std::string JsonTypeName(const Json& j) {
    switch (j.type()) {
    case Json::value_t::null: return "null";
    case Json::value_t::boolean: return "bool";
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned: return "int";
    case Json::value_t::number_float: return "float";
    case Json::value_t::string: return "string";
    case Json::value_t::array: return "list";
    case Json::value_t::object: return "map";
    default: return "value";
    }
}

// Holds the state of one parse: the names of the objects being read and the error. A failed parse
// leaves names behind in objectPath, so each parse needs a fresh Parser.
class Parser {
public:
    Parser(const std::string& fileLabel, SceneFileKind fileKind) : label(fileLabel), kind(fileKind) {}

    bool File(const Json& root, SceneFileData& out) {
        if (!root.is_object()) return Fail("", "a scene file is a map with \"objects\", found " + JsonTypeName(root));
        out.label = label;
        const Json* objects = nullptr;
        for (auto& [key, value] : root.items()) {
            if (key == "name") {
                if (!value.is_string()) return Fail("/name", "expected string, found " + JsonTypeName(value));
                out.name = value.get<std::string>();
            } else if (key == "objects") {
                // Only remembered here and read after the loop, so a bad name or unknown key at
                // the top level is reported before anything inside the objects, wherever it stands
                // in the file.
                objects = &value;
            } else {
                return Fail("/" + EscapePointerToken(key), "unknown key '" + key + "'");
            }
        }
        if (!objects) return Fail("", "missing \"objects\"");
        if (!objects->is_array()) return Fail("/objects", "expected list, found " + JsonTypeName(*objects));
        if (kind == SceneFileKind::Template && objects->size() != 1)
            return Fail("/objects", "a template has exactly one root object, found " + std::to_string(objects->size()));
        for (size_t i = 0; i < objects->size(); ++i) {
            ObjectData object;
            if (!Object((*objects)[i], "/objects/" + std::to_string(i), 0, object)) return false;
            out.objects.push_back(std::move(object));
        }
        return true;
    }

    std::string error;

private:
    // Sets the message and returns false, so that callers can fail in one statement. For a wheel
    // under a car the result reads: a.json: /objects/0/children/0/foo: object 'Car/Wheel': unknown
    // key 'foo'. An empty pointer, the root, is shown as a slash.
    bool Fail(const std::string& pointer, const std::string& message) {
        error = label + ": " + (pointer.empty() ? "/" : pointer) + ": ";
        if (!objectPath.empty()) {
            error += "object '";
            for (size_t i = 0; i < objectPath.size(); ++i) error += (i ? "/" : "") + objectPath[i];
            error += "': ";
        }
        error += message;
        return false;
    }

    // Names of the objects being read, outermost first, for messages.
    std::vector<std::string> objectPath;

    // Converts a JSON tree to a Value, recursing into lists and maps. Each container level adds
    // one to depth and one token to the pointer, so an error deep in a field names the exact
    // element, such as the third entry of a list by its index 2.
    bool ToValue(const Json& j, Value& out, const std::string& pointer, int depth) {
        if (depth > SceneFile::MAX_DEPTH)
            return Fail(pointer, "values nested deeper than " + std::to_string(SceneFile::MAX_DEPTH) + " levels");
        switch (j.type()) {
        case Json::value_t::null: out = Value(); return true;
        case Json::value_t::boolean: out = Value(j.get<bool>()); return true;
        case Json::value_t::number_integer: out = Value(j.get<int64_t>()); return true;
        // The JSON library's parser stores non-negative integers as unsigned, so ordinary numbers
        // such as 5 come this way. The result is an int64, so anything above 9223372036854775807
        // is refused rather than wrapped to a negative.
        case Json::value_t::number_unsigned: {
            uint64_t n = j.get<uint64_t>();
            if (n > uint64_t(std::numeric_limits<int64_t>::max())) return Fail(pointer, "integer " + j.dump() + " is too large");
            out = Value(int64_t(n));
            return true;
        }
        case Json::value_t::number_float: out = Value(j.get<double>()); return true;
        case Json::value_t::string: out = Value(j.get<std::string>()); return true;
        case Json::value_t::array: {
            Value::ListType items(j.size());
            for (size_t i = 0; i < j.size(); ++i)
                if (!ToValue(j[i], items[i], pointer + "/" + std::to_string(i), depth + 1)) return false;
            out = Value::List(std::move(items));
            return true;
        }
        case Json::value_t::object: {
            Value map = Value::Map();
            for (auto& [key, item] : j.items()) {
                Value v;
                if (!ToValue(item, v, pointer + "/" + EscapePointerToken(key), depth + 1)) return false;
                map.Set(key, std::move(v));
            }
            out = std::move(map);
            return true;
        }
        default: return Fail(pointer, "unsupported value");
        }
    }

    // Object properties read through the same codecs as component fields, so they accept
    // the same forms ([x, y, z] or {"x": .., ...}) and fail with the same texts.
    template <class T> bool Property(const Json& j, const std::string& pointer, std::optional<T>& out) {
        // The output is filled only on success, which is what lets callers dereference it right
        // after a true result.
        Value v;
        if (!ToValue(j, v, pointer, 0)) return false;
        T value{};
        ReadContext context;
        if (!Codec<T>::Read(value, v, context)) return Fail(pointer, context.error);
        out = std::move(value);
        return true;
    }

    // A number too large for a float reads as infinity, and one infinite component of a
    // transform makes NaN of it and of everything under it.
    bool Finite(const float* components, int count, const std::string& pointer, const char* what) {
        for (int i = 0; i < count; ++i)
            if (!std::isfinite(components[i]))
                return Fail(pointer, std::string(what) + " is out of range: each component must be a finite number within "
                                                         "+-3.4e38");
        return true;
    }

    // The finite test has to come first: with a NaN part the length comparison below would be
    // false and let it through. The squared length may differ from 1 by 0.001; a w of 1.1 with the
    // rest zero gives 1.21 and is refused.
    bool UnitRotation(const Quat& q, const std::string& pointer) {
        const float parts[4] = {q.x, q.y, q.z, q.w};
        if (!Finite(parts, 4, pointer, "rotation")) return false;
        if (std::abs(glm::dot(q, q) - 1.0f) > 1e-3f) return Fail(pointer, "rotation is out of range: it makes no unit rotation");
        return true;
    }

    // Reads one object and, through ObjectMembers, its whole subtree. Its name stays on objectPath
    // meanwhile, so messages from the levels below can show the chain of parents.
    bool Object(const Json& j, const std::string& pointer, int depth, ObjectData& out) {
        if (depth > SceneFile::MAX_DEPTH)
            return Fail(pointer, "objects nested deeper than " + std::to_string(SceneFile::MAX_DEPTH) + " levels");
        if (!j.is_object()) return Fail(pointer, "an object is a map, found " + JsonTypeName(j));
        out.pointer = pointer;
        // Looked up before the members are read, because keys can come in any order and an error
        // in an earlier key must still name the object. Without a usable name it is called after
        // its template, else plainly Object.
        auto name = j.find("name");
        auto from = j.find("template");
        if (name != j.end() && name->is_string())
            objectPath.push_back(name->get<std::string>());
        else if (from != j.end() && from->is_string())
            objectPath.push_back("copy of " + from->get<std::string>());
        else
            objectPath.push_back("Object");
        bool ok = ObjectMembers(j, pointer, depth, out);
        if (ok) objectPath.pop_back(); // kept on failure: the message names the object
        return ok;
    }

    // Goes through the keys in file order and sets only what is present, leaving the other
    // optionals empty. An unknown key fails, so a misspelt property cannot pass as a missing one.
    bool ObjectMembers(const Json& j, const std::string& pointer, int depth, ObjectData& out) {
        for (auto& [key, value] : j.items()) {
            std::string at = pointer + "/" + EscapePointerToken(key);
            bool ok = true;
            if (key == "name") {
                ok = Property(value, at, out.name);
            } else if (key == "tag") {
                ok = Property(value, at, out.tag);
            } else if (key == "layer") {
                ok = Property(value, at, out.layer);
            } else if (key == "active") {
                ok = Property(value, at, out.active);
            } else if (key == "position") {
                ok = Property(value, at, out.position) && Finite(&(*out.position)[0], 3, at, "position");
            } else if (key == "rotation") {
                ok = Property(value, at, out.rotation) && UnitRotation(*out.rotation, at);
            } else if (key == "scale") {
                ok = Property(value, at, out.scale) && Finite(&(*out.scale)[0], 3, at, "scale");
            } else if (key == "persistent") {
                std::optional<bool> persistent;
                ok = Property(value, at, persistent);
                // A failed read leaves the optional empty, so ok guards the dereference. An
                // explicit false is accepted anywhere, templates and children included.
                out.persistent = ok && *persistent;
                if (out.persistent && kind == SceneFileKind::Template)
                    return Fail(at, "objects of a template cannot be persistent");
                if (out.persistent && depth > 0) return Fail(at, "only top-level objects can be persistent");
            } else if (key == "components") {
                ok = Components(value, at, out.components);
            } else if (key == "children") {
                if (!value.is_array()) return Fail(at, "expected list, found " + JsonTypeName(value));
                for (size_t i = 0; i < value.size() && ok; ++i) {
                    ObjectData child;
                    ok = Object(value[i], at + "/" + std::to_string(i), depth + 1, child);
                    out.children.push_back(std::move(child));
                }
            } else if (key == "template") {
                if (!value.is_string()) return Fail(at, "expected a template path, found " + JsonTypeName(value));
                std::string why;
                // The template is loaded while this file is being read, so one that fails to load
                // is reported here at its key, before any object is built.
                out.templateAsset = Template::Load(value.get<std::string>(), why);
                if (!out.templateAsset) return Fail(at, why);
            } else {
                return Fail(at, "unknown key '" + key + "'");
            }
            if (!ok) return false;
        }
        return true;
    }

    bool Components(const Json& j, const std::string& pointer, std::vector<ComponentData>& out) {
        if (!j.is_array()) return Fail(pointer, "expected list, found " + JsonTypeName(j));
        for (size_t i = 0; i < j.size(); ++i) {
            std::string at = pointer + "/" + std::to_string(i);
            const Json& entry = j[i];
            if (!entry.is_object()) return Fail(at, "a component is a map with \"type\", found " + JsonTypeName(entry));
            ComponentData component;
            component.pointer = at;
            for (auto& [key, value] : entry.items()) {
                std::string keyAt = at + "/" + EscapePointerToken(key);
                if (key == "type") {
                    if (!value.is_string()) return Fail(keyAt, "expected a type name, found " + JsonTypeName(value));
                    std::string name = value.get<std::string>();
                    component.type = TypeRegistry::Global().Find(name);
                    // Reached only if the registry has no such type; it replaces the plain
                    // unknown-type message with one naming the keys to use.
                    if (!component.type && name == "Transform")
                        return Fail(keyAt, "the Transform is set through \"position\", \"rotation\" and \"scale\"");
                    if (!component.type) return Fail(keyAt, "unknown component type '" + name + "'");
                    if (!component.type->IsComponent()) return Fail(keyAt, "'" + name + "' is not a component type");
                } else if (key == "enabled") {
                    // Without this key the optional stays empty, which is not the same as true: a
                    // template's own setting can then stand.
                    if (!Property(value, keyAt, component.enabled)) return false;
                } else if (key == "fields") {
                    if (!value.is_object()) return Fail(keyAt, "expected a map of members, found " + JsonTypeName(value));
                    if (!ToValue(value, component.fields, keyAt, 0)) return false;
                } else {
                    return Fail(keyAt, "unknown key '" + key + "'");
                }
            }
            // Checked after the loop, since the type may stand after the other keys.
            if (!component.type) return Fail(at, "a component needs a \"type\"");
            out.push_back(std::move(component));
        }
        return true;
    }

    // A reference, so the string passed to the constructor must outlive the parser.
    const std::string& label;
    SceneFileKind kind;
};

} // namespace

// Syntax errors come from JsonText, content errors from the Parser. Data is collected in a local
// and moved out at the end, so a failure leaves the caller's out untouched.
bool SceneFile::Parse(std::string_view text, const std::string& label, SceneFileKind kind, SceneFileData& out,
                      std::string& error) {
    Json root;
    JsonParseError why;
    if (!JsonText::Parse(text, root, why)) {
        error = why.Describe(label);
        return false;
    }
    Parser parser(label, kind);
    SceneFileData data;
    try {
        if (!parser.File(root, data)) {
            error = parser.error;
            return false;
        }
    } catch (const Json::exception& e) {
        error = label + ": " + e.what(); // a check above missed a case; report instead of crashing
        return false;
    }
    out = std::move(data);
    return true;
}

bool SceneFile::Read(const std::filesystem::path& file, const std::string& label, SceneFileKind kind, SceneFileData& out,
                     std::string& error) {
    std::error_code ec;
    // The error_code overload reports instead of throwing, so a path that cannot be examined also
    // counts as no such file. A directory is turned away here too.
    if (!std::filesystem::is_regular_file(file, ec)) {
        error = label + ": no such file (" + file.string() + ")";
        return false;
    }
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    if (in.is_open()) text << in.rdbuf();
    // Only the input stream is tested: inserting an empty file sets the fail bit on the output
    // stream, yet that is no read error, and the empty text goes on to Parse.
    if (!in.is_open() || in.bad()) {
        error = label + ": cannot read " + file.string();
        return false;
    }
    return Parse(text.str(), label, kind, out, error);
}

} // namespace lurch::engine::core
