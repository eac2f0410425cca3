#include <exception>
#include <iostream>
#include <string>

#include "app/ListSystemsCommand.h"
#include "app/Options.h"
#include "app/Program.h"
#include "app/SaveCommand.h"
#include "app/SettingsCommand.h"
#include "engine/core/Log.h"
#include "engine/platform/QuitSignal.h"

int main(int argc, char** argv) {
    // First of all: a SIGTERM while the flags are still being read must close the program as
    // cleanly as one during the game, not kill it.
    lurch::engine::platform::QuitSignal::Install();
    try {
        lurch::app::ParsedOptions parsed = lurch::app::ParseOptions(argc, argv);
        if (!parsed.options) return parsed.exitCode;
        if (parsed.options->listSystems) return lurch::app::RunListSystemsCommand(std::cout);
        if (parsed.options->settingsCommand)
            return lurch::app::RunSettingsCommand(*parsed.options->settingsCommand, parsed.options->contentRoot);
        if (parsed.options->saveCommand)
            return lurch::app::RunSaveCommand(*parsed.options->saveCommand, parsed.options->dataDir);
        return lurch::app::Program(*parsed.options).Run();
    } catch (const std::exception& e) {
        // Nothing is meant to throw this far; if something does, say what rather than abort.
        lurch::engine::core::Log::Error(std::string("Stopped by an unexpected error: ") + e.what());
        return lurch::app::EXIT_FAILED;
    }
}
