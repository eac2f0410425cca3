#pragma once
// The game's scene list (content/scenes/scene_list.json): which file each build index names.
// Scenes refer to one another by build index (a location's `buildIndex`, the root scene's
// number), so the list is read before the first scene.
#include <filesystem>
#include <string>
#include <vector>

namespace lurch::app {

struct [[nodiscard]] SceneListResult {
    std::vector<std::filesystem::path> scenes; // content paths, build index order
    std::string error;                         // names the file and the entry; empty when read

    bool Ok() const { return error.empty(); }
};

class SceneList {
public:
    static constexpr const char* DEFAULT_PATH = "content/scenes/scene_list.json";

    // `file` and its entries are relative to the content root (ContentRoot); every entry must
    // name a scene file that exists.
    static SceneListResult Read(const std::string& file = DEFAULT_PATH);
};

} // namespace lurch::app
