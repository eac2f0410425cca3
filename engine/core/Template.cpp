/*
 * Turns a content path into one shared, parsed object tree. Load resolves the path, looks the file
 * up in a cache shared by the whole process, and parses only on a miss. Files being parsed sit on
 * a stack, so a load nested inside another can tell that it has come full circle.
 */
#include "engine/core/Template.h"

#include <algorithm>
#include <map>
#include <vector>

#include "engine/core/ContentRoot.h"
#include "engine/core/SceneFile.h"

namespace lurch::engine::core {
namespace {

struct Cache {
    std::map<std::string, std::shared_ptr<const Template>> byFile;
    std::vector<std::string> loading; // files being parsed, outermost first
};

Cache& TheCache() {
    static Cache cache;
    return cache;
}

} // namespace

Template::Template(std::string templatePath, ObjectData rootObject)
    : path(std::move(templatePath)), root(std::move(rootObject)) {
    // An own name wins; without one, the name comes from the template the root is built on.
    if (root.name)
        rootName = *root.name;
    else if (root.templateAsset)
        rootName = root.templateAsset->RootName();
    else
        rootName = "Object";
}

std::shared_ptr<const Template> Template::Load(std::string_view contentPath, std::string& error) {
    std::filesystem::path file;
    std::string why;
    if (!ContentRoot::Resolve(contentPath, file, why)) {
        error = "template " + why;
        return nullptr;
    }
    // The normalised absolute path is the key, so "a/../car.json" and "car.json" share one entry.
    std::string key = std::filesystem::absolute(file).lexically_normal().string();
    Cache& cache = TheCache();
    if (auto it = cache.byFile.find(key); it != cache.byFile.end()) return it->second;
    if (std::find(cache.loading.begin(), cache.loading.end(), key) != cache.loading.end()) {
        error = "template '" + std::string(contentPath) + "' includes itself (through \"template\")";
        return nullptr;
    }
    cache.loading.push_back(key);
    SceneFileData data;
    bool ok = SceneFile::Read(file, std::string(contentPath), SceneFileKind::Template, data, error);
    // Popped before the result is checked; a failed file left here would look like a circle on the
    // next try.
    cache.loading.pop_back();
    if (!ok) return nullptr;
    auto loaded = std::make_shared<const Template>(std::string(contentPath), std::move(data.objects.front()));
    cache.byFile.emplace(key, loaded);
    return loaded;
}

// Templates still held through a shared pointer outlive this.
void Template::ClearCache() { TheCache().byFile.clear(); }

} // namespace lurch::engine::core
