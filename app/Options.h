#pragma once
// The program's command line.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "app/SaveCommand.h"
#include "app/SettingsCommand.h"
#include "engine/render/ColourVision.h"

namespace lurch::app {

struct Options {
    bool headless = false;
    std::optional<std::uint64_t> frames;
    std::optional<double> seconds;
    double fixedDt = 1.0 / 60.0; // frame time of the headless loop, not the physics step
    std::optional<std::uint64_t> seed;
    std::optional<std::filesystem::path> dataDir;
    std::string scene = "content/scenes/root.json";
    std::optional<std::filesystem::path> contentRoot;
    std::optional<std::filesystem::path> dump;
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    bool vsync = true;
    std::optional<std::filesystem::path> screenshot; // PNG of the last frame
    // `--quality NAME`: the render quality preset to start with (engine/render/RenderQuality.h).
    std::optional<std::string> quality;
    // `--screenshot-filter`: the screenshot as eyes with less colour see it, to check that the
    // hazards read by shape.
    engine::render::ColourVision screenshotFilter = engine::render::ColourVision::Normal;
    // Remote tuning values: --remote-settings URL, else $LURCHWAY_REMOTE_SETTINGS (app/RemoteTuning.h).
    std::optional<std::string> remoteSettingsUrl;
    // The analytics collector: --analytics-url URL, else $LURCHWAY_ANALYTICS_URL; without one the
    // events stay in the outbox of the data directory.
    std::optional<std::string> analyticsUrl;
    // The UI's font: --font FILE, else $LURCHWAY_FONT, else Debian's DejaVu Sans Bold.
    std::optional<std::filesystem::path> font;
    // `lurchway settings ...`: the designers' settings check instead of a run.
    std::optional<SettingsCommandOptions> settingsCommand;
    // `lurchway save export|import`: the progress as a backup code.
    std::optional<SaveCommandOptions> saveCommand;
    // `lurchway --list-systems`: print the entity world's system lists instead of a run.
    bool listSystems = false;
    // A scripted thumb plays through the on-screen controls (app/autoplay/).
    bool autoplay = false;
    // `--level N`: start level N at once, as the finish screen's restart does (app/LevelStart.h).
    std::optional<std::int32_t> level;
    // `--record FILE`: the run's input and what it needs to repeat, written down as it plays;
    // `--replay FILE`: such a run played back in place of the real input (app/recording/).
    std::optional<std::filesystem::path> record;
    std::optional<std::filesystem::path> replay;
};

// Exit codes of the program.
inline constexpr int EXIT_OK = 0;
inline constexpr int EXIT_FAILED = 1; // content, save or dump problem
inline constexpr int EXIT_BAD_FLAGS = 2;
inline constexpr int EXIT_NO_WINDOW = 3; // no video driver or GL context could be opened

struct ParsedOptions {
    std::optional<Options> options; // empty: stop with exitCode (after --help, or bad flags)
    int exitCode = EXIT_OK;
};

// Prints --help to stdout and flag errors to stderr.
ParsedOptions ParseOptions(int argc, char** argv);

} // namespace lurch::app
