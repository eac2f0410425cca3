#pragma once
// What a scene file or a template holds once it has been read and checked: plain records, no
// JSON. The builder turns them into objects; copies of live objects are written into the same
// form. `pointer` is the JSON pointer of the entry in its file, for messages.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Value.h"

namespace lurch::engine::core {

class Template;
class TypeInfo;

struct ComponentData {
    const TypeInfo* type = nullptr;
    std::optional<bool> enabled;
    Value fields = Value::Map(); // member name -> value, in file order
    std::string pointer;
};

// Unset values keep the default, or what the template gives when `templateAsset` is set.
struct ObjectData {
    std::optional<std::string> name;
    std::optional<std::string> tag;
    std::optional<int> layer;
    std::optional<bool> active;
    std::optional<Vec3> position;
    std::optional<Quat> rotation;
    std::optional<Vec3> scale;
    bool persistent = false;
    std::vector<ComponentData> components;
    std::vector<ObjectData> children;
    // Built first; the values above then override it, components merge by type and children
    // are added beside the template's own.
    std::shared_ptr<const Template> templateAsset;
    std::string pointer;
};

struct SceneFileData {
    std::string label; // the file as messages name it
    std::string name;  // the file's own "name", if it gives one
    std::vector<ObjectData> objects;
};

} // namespace lurch::engine::core
