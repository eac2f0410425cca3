#pragma once
// Where the save lives: --data-dir if given, else $XDG_DATA_HOME/lurchway, else
// $HOME/.local/share/lurchway.
#include <filesystem>
#include <optional>
#include <string>

namespace lurch::engine::storage {

struct [[nodiscard]] DataDirResult {
    std::filesystem::path path;
    std::string source; // "--data-dir", "XDG_DATA_HOME" or "HOME"
    std::string error;  // empty on success

    bool Ok() const { return error.empty(); }
};

// Reads XDG_DATA_HOME and HOME from the environment and creates the directory. A relative or
// empty XDG_DATA_HOME is ignored, as the XDG base directory rules require. A failure is
// returned, not logged: the game plays on without saving and says so once.
[[nodiscard]] DataDirResult ResolveDataDir(const std::optional<std::filesystem::path>& overrideDir);

} // namespace lurch::engine::storage
