#pragma once
// `lurchway settings ...`: the designers' check of an offline settings file (the logic is
// game/tuning/SettingsCheck), and the flags that select it.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace CLI {
class App;
}

namespace lurch::app {

struct SettingsCommandOptions {
    std::string file;                     // the offline settings file to check (with --parse: the text)
    bool hasFile = false;
    std::optional<std::string> remote;     // --remote URL
    std::optional<std::string> remoteJson; // --remote-json FILE
    bool forceOffline = false;
    std::optional<std::string> parse;      // --parse TABLE
    std::string scene = "content/scenes/root.json";
    int timeoutMs = 5000;
};

// Adds the "settings" subcommand and its usage to the program's --help.
CLI::App* AddSettingsCommand(CLI::App& cli, SettingsCommandOptions& options);

// Runs the check; returns the exit code (0 the pass went through, 1 it stopped, 2 bad input).
int RunSettingsCommand(const SettingsCommandOptions& options, const std::optional<std::filesystem::path>& contentRoot);

} // namespace lurch::app
