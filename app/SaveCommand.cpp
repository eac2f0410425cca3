/*
 * Moves the player's progress between the save in a data directory and a printable backup code.
 * AddSaveCommand binds the flags to a SaveCommandOptions owned by the caller, and RunSaveCommand
 * reads that struct once parsing is done. Export only collects from the store and prints. Import
 * decodes the code, checks that the store can be written, shows both summaries and asks, and only
 * then applies and flushes, so a failure at any earlier step leaves the saved progress as it was.
 */
#include "app/SaveCommand.h"

#include <CLI/CLI.hpp>
#include <unistd.h>

#include <iostream>
#include <memory>

#include "engine/core/Log.h"
#include "engine/storage/DataDir.h"
#include "engine/storage/KeyValueStore.h"
#include "game/backup/ProgressBackup.h"

namespace lurch::app {

using game::backup::ProgressBackup;
using game::backup::ProgressEntry;

namespace {

const char* const USAGE =
    "Progress backup:\n"
    "  lurchway save export [--data-dir DIR]\n"
    "      Prints a summary of the saved progress, then its backup code as the last line.\n"
    "  lurchway save import CODE [--yes] [--data-dir DIR]\n"
    "      Makes the saved progress (coins, bottle records, skins, tutorials) exactly the code's,\n"
    "      after asking (or at once with --yes). A wrong or changed code is refused and nothing is\n"
    "      touched (exit 2). Close the game first: a running game keeps writing its own values.\n";

// Only exactly "y", "Y" or "yes" agrees; an empty line, "Yes" or an input that ends with nothing
// typed declines.
bool Confirmed() {
    // Without a terminal there is nobody to answer, so a piped or scripted import has to pass
    // --yes.
    if (!isatty(STDIN_FILENO)) {
        std::cerr << "lurchway save import: not restoring without a confirmation; add --yes\n";
        return false;
    }
    std::cout << "Restore this progress? [y/N] " << std::flush;
    std::string answer;
    std::getline(std::cin, answer);
    return answer == "y" || answer == "Y" || answer == "yes";
}

} // namespace

// The callbacks keep a reference to `o`, so it must outlive the parsing of `cli`.
CLI::App* AddSaveCommand(CLI::App& cli, SaveCommandOptions& o) {
    // Added to the footer already there, so usage texts set earlier stay in --help.
    cli.footer(cli.get_footer() + "\n\n" + USAGE);
    CLI::App* command = cli.add_subcommand("save", "Export or import the progress as a backup code (see below)");
    // Exactly one of export and import must be named. RunSaveCommand relies on this: it tests only
    // exportCode and treats everything else as an import.
    command->require_subcommand(1);
    CLI::App* exportCmd = command->add_subcommand("export", "Print the progress's backup code");
    exportCmd->callback([&o] { o.exportCode = true; });
    CLI::App* importCmd = command->add_subcommand("import", "Restore the progress from a backup code");
    importCmd->add_option("CODE", o.code, "The backup code (LW1-...)")->required();
    importCmd->add_flag("--yes", o.yes, "Restore without asking");
    importCmd->callback([&o] { o.importCode = true; });
    for (CLI::App* sub : {exportCmd, importCmd})
        sub->add_option_function<std::string>(
               "--data-dir", [&o](const std::string& dir) { o.dataDir = dir; },
               "Directory of the save file (default $XDG_DATA_HOME/lurchway)")
            ->type_name("DIR");
    return command;
}

int RunSaveCommand(const SaveCommandOptions& o, const std::optional<std::filesystem::path>& globalDataDir) {
    // A --data-dir after the subcommand wins over the program-wide one; with neither, the choice
    // is left to ResolveDataDir.
    engine::storage::DataDirResult dir = engine::storage::ResolveDataDir(o.dataDir ? o.dataDir : globalDataDir);
    if (!dir.Ok()) {
        std::cerr << "lurchway save: " << dir.error << "\n";
        return 1;
    }
    engine::storage::OpenResult opened = engine::storage::KeyValueStore::Open(dir.path);
    std::unique_ptr<engine::storage::KeyValueStore> store = std::move(opened.store);
    if (o.exportCode) {
        const std::vector<ProgressEntry> entries = ProgressBackup::Collect(*store);
        // The summary goes first so that the code stands alone on the last line, easy to copy or
        // to cut off in a script.
        std::cout << "Progress in " << store->FilePath().string() << ": " << ProgressBackup::Summary(entries) << "\n";
        std::cout << ProgressBackup::Write(entries) << "\n";
        return 0;
    }
    // Decoded in full before the store is changed; a refused code exits 2, apart from the 1 used
    // for trouble with the save.
    game::backup::ReadBackup read = ProgressBackup::Read(o.code);
    if (!read.Ok()) {
        std::cerr << "lurchway save import: the backup code is refused: " << read.error << "; nothing was changed\n";
        return 2;
    }
    // Checked before the question, so nobody confirms a restore that could not be written.
    if (!store->CanSave()) {
        std::cerr << "lurchway save import: " << store->FilePath().string() << " cannot be written; nothing was changed\n";
        return 1;
    }
    // Printed with --yes too, so the output still records what was replaced.
    std::cout << "Now: " << ProgressBackup::Summary(ProgressBackup::Collect(*store))
              << "\nThe code: " << ProgressBackup::Summary(read.entries) << "\n";
    // --yes skips Confirmed altogether, its terminal test included.
    if (!o.yes && !Confirmed()) return 1;
    ProgressBackup::Apply(*store, read.entries);
    // Success is reported only once the flush went through; a failed one exits 1.
    engine::storage::FlushResult flushed = store->Flush();
    if (!flushed.Ok()) {
        std::cerr << "lurchway save import: " << flushed.error << "\n";
        return 1;
    }
    std::cout << "Restored: " << ProgressBackup::Summary(read.entries) << "\n";
    return 0;
}

} // namespace lurch::app
