#pragma once
// `lurchway save export` / `lurchway save import CODE [--yes]`: the player's progress as a
// backup code (game/backup/ProgressBackup), from and into the save of the data directory.
#include <filesystem>
#include <optional>
#include <string>

namespace CLI {
class App;
}

namespace lurch::app {

struct SaveCommandOptions {
    bool exportCode = false;
    bool importCode = false;
    std::string code;
    bool yes = false;
    std::optional<std::filesystem::path> dataDir;
};

CLI::App* AddSaveCommand(CLI::App& cli, SaveCommandOptions& options);

// 0 done; 1 the save could not be read or written, or the restore was not confirmed;
// 2 the code was refused (nothing changed).
int RunSaveCommand(const SaveCommandOptions& options, const std::optional<std::filesystem::path>& dataDir);

} // namespace lurch::app
