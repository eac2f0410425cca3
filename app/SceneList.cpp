/*
 * Turns the JSON scene list into paths whose position in the vector is the build index. Read stops
 * at the first problem and returns it as text. Entries accepted before a bad one stay in `scenes`,
 * so callers must test Ok() before using them.
 */
#include "app/SceneList.h"

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/ContentRoot.h"
#include "engine/core/JsonText.h"

namespace lurch::app {

SceneListResult SceneList::Read(const std::string& file) {
    SceneListResult result;
    const std::filesystem::path path = engine::core::ContentRoot::Get() / file;
    std::ifstream in(path, std::ios::binary);
    // The comma operator stores the message first and then yields `result` as the value returned;
    // the failures below use the same form.
    if (!in) return result.error = "Cannot read the scene list " + path.string(), result;
    std::stringstream text;
    text << in.rdbuf();
    nlohmann::json json;
    engine::core::JsonParseError why;
    if (!engine::core::JsonText::Parse(text.str(), json, why)) return result.error = why.Describe(path.string()), result;
    if (!json.is_object()) return result.error = path.string() + ": not a JSON object", result;
    const auto scenes = json.find("scenes");
    if (scenes == json.end() || !scenes->is_array() || scenes->empty())
        return result.error = path.string() + ": \"scenes\" must be a non-empty list of scene files", result;
    // The index goes into the message, so a bad third entry is reported as "scenes[2]", which is
    // also its build index.
    for (size_t i = 0; i < scenes->size(); ++i) {
        const nlohmann::json& entry = (*scenes)[i];
        const std::string where = path.string() + ": scenes[" + std::to_string(i) + "]";
        if (!entry.is_string()) return result.error = where + " is not a file name", result;
        std::filesystem::path resolved;
        std::string error;
        if (!engine::core::ContentRoot::Resolve(entry.get<std::string>(), resolved, error))
            return result.error = where + ": " + error, result;
        // With an error_code the test does not throw; a path that cannot be examined counts as no
        // scene file.
        std::error_code ec;
        if (!std::filesystem::is_regular_file(resolved, ec))
            return result.error = where + ": no scene file " + entry.get<std::string>(), result;
        result.scenes.push_back(resolved);
    }
    return result;
}

} // namespace lurch::app
