#pragma once
// A template: a file shaped like a scene file with one root object, copied into the running
// game by Instantiate (Instantiate.h). Parsed once per file and shared; its data never changes.
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/SceneData.h"

namespace lurch::engine::core {

class Template {
public:
    Template(std::string path, ObjectData root);

    // `contentPath` is relative to the content root (ContentRoot.h). Null with `error` set when
    // the path is refused, the file is missing or wrong, or templates include each other in a
    // circle.
    static std::shared_ptr<const Template> Load(std::string_view contentPath, std::string& error);
    // Forgets every parsed template (files changed on disk, or the content root moved).
    static void ClearCache();

    const std::string& Path() const { return path; }
    const ObjectData& Root() const { return root; }
    // The root's name as the template writes it: "/<RootName>/..." in the template's own
    // references names its copy, whatever the copy is called.
    const std::string& RootName() const { return rootName; }

private:
    std::string path;
    ObjectData root;
    std::string rootName;
};

} // namespace lurch::engine::core
