#pragma once
// The folder that paths written in data (templates, template fields) are relative to. The app
// sets it once at start-up; it defaults to the current directory. Data may only name files
// inside it: absolute paths and ".." steps that climb out are refused.
#include <filesystem>
#include <string>
#include <string_view>

namespace lurch::engine::core {

class ContentRoot {
public:
    static void Set(std::filesystem::path root);
    static const std::filesystem::path& Get();
    // The file a data path names, or false with `error` saying why the path is refused.
    [[nodiscard]] static bool Resolve(std::string_view dataPath, std::filesystem::path& out, std::string& error);
};

} // namespace lurch::engine::core
