#pragma once
// The designers' check of a settings file: builds the tuning objects of the game's root scene
// with their bindings and listeners, gives them the file as their offline table, runs the
// start-up exactly as the game does (the offline table is published, the binder makes its
// first pass) and prints what came out. Also checks a single text table on its own.
#include <chrono>
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

namespace lurch::game::tuning {

struct SettingsCheckOptions {
    std::filesystem::path offlineFile;
    // The scene that holds the tuning objects (the game's root scene).
    std::filesystem::path sceneFile = "content/scenes/root.json";
    std::optional<std::string> remoteUrl;              // a server to ask, as the game does
    std::optional<std::filesystem::path> remoteJson;   // or its answer, from a file
    bool forceOffline = false;
    std::chrono::milliseconds timeout{5000};
    // Ends the wait for the server early (a quit signal); the check goes on without its answer.
    std::function<bool()> stopRequested;
};

class SettingsCheck {
public:
    static constexpr int PASSED = 0;
    static constexpr int STOPPED = 1;   // the pass stopped at a binding (or a table did not parse)
    static constexpr int BAD_INPUT = 2; // a file could not be read, the scene has no tuning objects

    // Prints every tuning value as name=value in declaration order, then every parsed list one
    // entry per line, then the log lines of the start-up. Every warning and error of the
    // start-up (a value that fell back, a missing row, a rejected remote answer, the binding
    // that stopped the pass) goes to `err` as well.
    static int Run(const SettingsCheckOptions& options, std::ostream& out, std::ostream& err);
    // Parses `text` as the table `table` (levels, levels2, levels3, barriers, barriers_14) and
    // prints the list it gives.
    static int ParseTable(std::string_view table, std::string_view text, std::ostream& out, std::ostream& err);

    static void PrintValues(std::ostream& out);
    static void PrintLists(std::ostream& out);
};

} // namespace lurch::game::tuning
