/*
 * Translates the command line into a call of SettingsCheck and returns its exit code.
 * AddSettingsCommand binds the flags to a SettingsCommandOptions, which RunSettingsCommand reads
 * after parsing. The run then takes one of two paths: --parse hands the text straight to
 * ParseTable and needs no content, while a file check finds the content root, sets it, registers
 * the types and passes the filled options to Run. Both paths give the check stdout for its report
 * and stderr for problems.
 */
#include "app/SettingsCommand.h"

#include <CLI/CLI.hpp>

#include <iostream>

#include "app/ContentRootFinder.h"
#include "engine/core/ContentRoot.h"
#include "engine/core/Log.h"
#include "engine/platform/QuitSignal.h"
#include "app/ModuleTypes.h"
#include "game/tuning/SettingsCheck.h"

namespace lurch::app {

namespace {
const char* const USAGE =
    "Designers' settings check:\n"
    "  lurchway settings FILE [--remote URL | --remote-json FILE] [--force-offline]\n"
    "      Runs one tuning pass over the offline settings file FILE exactly as the game starts: the\n"
    "      tuning objects and bindings of the root scene, FILE as the offline table, the remote values\n"
    "      of URL (or of a saved answer) on top unless --force-offline. Prints every tuning value as\n"
    "      name=value in declaration order, each parsed list one entry per line, then the log lines of\n"
    "      the pass. Every warning (a value that keeps its fallback, a missing row) and error goes\n"
    "      to stderr too. Exit 0 when the pass went through, 1 when it stopped (the binding and the\n"
    "      text piece that failed go to stderr), 2 when a file cannot be read or a saved answer\n"
    "      would be refused.\n"
    "  lurchway settings --parse levels|levels2|levels3|barriers|barriers_14 TEXT\n"
    "      Parses one text table and prints its list.\n";
}

// Options write straight into `o`, so it must outlive the parsing; a flag that is not given leaves
// the struct's default, such as 5000 ms for --timeout.
CLI::App* AddSettingsCommand(CLI::App& cli, SettingsCommandOptions& o) {
    cli.footer(cli.get_footer() + "\n\n" + USAGE);
    CLI::App* command = cli.add_subcommand("settings", "Check an offline settings file or one text table (see below)");
    // With --parse the positional is the text: a list option would take "[1,2]" apart itself.
    command->add_option("FILE", o.file, "The offline settings file (rows key,type,value); with --parse, the TEXT")
            ->type_name("FILE|TEXT")
            ->each([&o](const std::string&) { o.hasFile = true; });
    // Kept in a variable so that --remote-json can exclude it: giving both is a parse error, which
    // leaves one source of remote values at most.
    CLI::Option* remote =
        command->add_option("--remote", o.remote, "Ask this http:// or https:// server for remote values, as the game does")
            ->type_name("URL");
    command->add_option("--remote-json", o.remoteJson, "Take the remote values from a saved JSON answer instead")
        ->type_name("FILE")
        ->excludes(remote);
    command->add_flag("--force-offline", o.forceOffline, "Use the offline table only, as with forceOffline in the scene");
    command->add_option("--parse", o.parse, "Parse TEXT as the table TABLE and print its list")->type_name("TABLE");
    command->add_option("--scene", o.scene, "The scene with the tuning objects (default content/scenes/root.json)")
        ->type_name("FILE");
    // Values outside 1 to 600000 ms (ten minutes) are refused while parsing, so a zero or negative
    // wait never reaches the check.
    command->add_option("--timeout", o.timeoutMs, "Milliseconds to wait for the server (default 5000)")
        ->check(CLI::Range(1, 600000))
        ->type_name("MS");
    return command;
}

int RunSettingsCommand(const SettingsCommandOptions& o, const std::optional<std::filesystem::path>& contentRoot) {
    using game::tuning::SettingsCheck;
    engine::core::Log::SetConsoleEnabled(false); // the log lines are part of the report on stdout
    // Tested first, so with --parse the flags for a file check, such as --remote and --scene, have
    // no effect.
    if (o.parse) {
        // The parser does not require the positional, so its absence is caught here, where the
        // message can fit the mode.
        if (!o.hasFile) {
            std::cerr << "lurchway settings --parse " << *o.parse << " needs the TEXT to parse\n";
            return SettingsCheck::BAD_INPUT;
        }
        return SettingsCheck::ParseTable(*o.parse, o.file, std::cout, std::cerr);
    }
    if (!o.hasFile) {
        std::cerr << "lurchway settings needs FILE or --parse TABLE TEXT; see lurchway --help\n";
        return SettingsCheck::BAD_INPUT;
    }
    ContentRootResult content = FindContentRoot(contentRoot);
    if (!content.Ok()) {
        std::cerr << content.error << "\n";
        return SettingsCheck::BAD_INPUT;
    }
    // The root is kept for the whole process, so it is set before the check starts to load
    // anything.
    engine::core::ContentRoot::Set(content.root);
    RegisterAllTypes();

    game::tuning::SettingsCheckOptions check;
    // FILE is passed on as typed, while the scene, whose default is a content path, is resolved
    // with the content root.
    check.offlineFile = o.file;
    check.sceneFile = ResolveContentPath(content.root, o.scene);
    check.remoteUrl = o.remote;
    // Without --remote-json the field keeps the default of SettingsCheckOptions.
    if (o.remoteJson) check.remoteJson = *o.remoteJson;
    check.forceOffline = o.forceOffline;
    check.timeout = std::chrono::milliseconds(o.timeoutMs);
    // The function itself is handed over, not its result, so the check can ask for the current
    // state while it runs.
    check.stopRequested = engine::platform::QuitSignal::Raised;
    return SettingsCheck::Run(check, std::cout, std::cerr);
}

} // namespace lurch::app
