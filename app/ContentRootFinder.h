#pragma once
// Where content/ is read from. Content paths such as "content/scenes/root.json" are relative to
// the content root, the directory that holds content/, wherever the program is started from.
#include <filesystem>
#include <optional>
#include <string>

namespace lurch::app {

struct [[nodiscard]] ContentRootResult {
    std::filesystem::path root;
    std::string error; // empty on success

    bool Ok() const { return error.empty(); }
};

// `overrideRoot` (--content) if given; else the installed content beside the program
// (bin/../share/lurchway); else the nearest directory at or above the program's own that holds
// content/scenes; else the source tree the program was built from.
ContentRootResult FindContentRoot(const std::optional<std::filesystem::path>& overrideRoot);

// An absolute path stays as it is; a relative one is taken from the content root.
std::filesystem::path ResolveContentPath(const std::filesystem::path& root, const std::string& path);

} // namespace lurch::app
