/*
 * Turns the command line into an Options value, or into an exit code when the program should stop.
 * Flags are declared first, some bound straight to the result and others to local variables; then
 * the parse runs, followed by checks on combinations of flags. Values from the locals are copied
 * over last, with the level id and quality name checked on the way. Failures up to the combination
 * checks are thrown as CLI11 errors and printed in one place, while the later two print their own
 * message.
 */
#include "app/Options.h"

#include <CLI/CLI.hpp>

#include "engine/render/RenderQuality.h"

#include <charconv>
#include <cmath>
#include <iostream>
#include <limits>
#include <vector>

namespace lurch::app {
namespace {

// CLI11 reads integers with strtoull base 0: "-1" wraps around and "010" is octal. Whole numbers
// are taken as text, checked for plain decimal digits, and converted here.
const CLI::Validator DECIMAL(
    [](const std::string& text) -> std::string {
        // A sign, a space or a decimal point fails here, and so does an empty value.
        if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos)
            return "'" + text + "' is not a whole number >= 0";
        // Digits alone can still overflow: 18446744073709551615 passes, and one more is reported
        // as too large.
        std::uint64_t value = 0;
        auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (error != std::errc() || end != text.data() + text.size()) return "'" + text + "' is too large";
        return {};
    },
    "");

// Range checks let NaN through (every comparison with it is false).
const CLI::Validator POSITIVE_SECONDS(
    [](const std::string& text) -> std::string {
        // The end check refuses trailing text, so "0.5" passes and "0.5s" does not. from_chars
        // also reads "inf" and "nan", which is why isfinite is needed as well as the sign test.
        double value = 0;
        auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value) || value <= 0)
            return "'" + text + "' is not a positive number of seconds";
        return {};
    },
    "");

// The empty description keeps the range text out of --help.
const CLI::Validator WINDOW_SIZE = CLI::Range(1, 16384).description("");

// Leading zeros do not change the base: "010" gives 10. Text that cannot be converted would give
// 0, so call this only on text that has been checked.
std::uint64_t ToUnsigned(const std::string& text) {
    std::uint64_t value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value); // DECIMAL has vetted it
    return value;
}

} // namespace

ParsedOptions ParseOptions(int argc, char** argv) {
    // Members bound directly keep their defaults when the flag is absent. The optional ones go
    // through locals, so that they stay empty unless the flag was given.
    Options o;
    CLI::App cli{"Lurchway: a drunk man staggers home through traffic. Runs in a window, or headless "
                 "with a fixed frame time and a seed for tests and simulation."};
    cli.name("lurchway");
    cli.footer("A run ends with one line on stdout: frames=<n> seconds=<s> hash=<16 hex digits> (the end state).\n"
               "Without --frames or --seconds it lasts until the window is closed or SIGINT/SIGTERM arrives.\n"
               "Exit codes: 0 done, 1 content, save or dump failed, 2 bad flags, 3 no window could be opened.");
    // Width and height start as the text of their defaults, so the conversion at the end works
    // whether or not the flags were given.
    std::string frames, seed, width = std::to_string(o.width), height = std::to_string(o.height);
    double seconds = 0;
    std::string dataDir, contentRoot, dump, screenshot, screenshotFilter;
    bool noVsync = false;

    cli.add_flag("--headless", o.headless, "Run without a window or devices, with a fixed frame time");
    CLI::Option* framesOpt = cli.add_option("--frames", frames, "Stop after N frames")->check(DECIMAL)->type_name("N");
    CLI::Option* secondsOpt =
        cli.add_option("--seconds", seconds, "Stop after S seconds of frame time (simulated when headless)")
            ->check(POSITIVE_SECONDS)
            ->type_name("S");
    // Bound straight to a member that already has a default, so its value cannot show whether the
    // flag was typed; the check after the parse asks count() instead.
    CLI::Option* fixedDtOpt =
        cli.add_option("--fixed-dt", o.fixedDt, "Frame time of the headless loop in seconds (default 1/60)")
            ->check(POSITIVE_SECONDS)
            ->type_name("DT");
    CLI::Option* seedOpt =
        cli.add_option("--seed", seed, "Seed of the random numbers (headless default 1, else random)")
            ->check(DECIMAL)
            ->type_name("N");
    CLI::Option* dataDirOpt =
        cli.add_option("--data-dir", dataDir, "Directory of the save file (default $XDG_DATA_HOME/lurchway)")
            ->type_name("DIR");
    cli.add_option("--scene", o.scene, "Scene to load, relative to the content root (default content/scenes/root.json)")
        ->type_name("FILE");
    CLI::Option* contentOpt =
        cli.add_option("--content", contentRoot,
                       "Content root: the directory that holds content/ (default: found from the program)")
            ->type_name("DIR");
    CLI::Option* dumpOpt =
        cli.add_option("--dump", dump, "Write the end state of every object as JSON to FILE")->type_name("FILE");
    // Remote tuning values and the designers' settings check (app/RemoteTuning.h, app/SettingsCommand.h).
    std::string remoteSettingsUrl;
    CLI::Option* remoteSettingsOpt =
        cli.add_option("--remote-settings", remoteSettingsUrl,
                       "Read remote tuning values from this http:// or https:// URL (default $LURCHWAY_REMOTE_SETTINGS)")
            ->type_name("URL");
    std::string analyticsUrl;
    CLI::Option* analyticsOpt =
        cli.add_option("--analytics-url", analyticsUrl,
                       "Send the analytics events to this http:// or https:// collector (default $LURCHWAY_ANALYTICS_URL; "
                       "without one they stay in analytics/events.jsonl of the data directory)")
            ->type_name("URL");
    std::string font;
    CLI::Option* fontOpt =
        cli.add_option("--font", font, "TrueType font of the UI (default $LURCHWAY_FONT, else DejaVu Sans Bold)")
            ->type_name("FILE");
    cli.add_flag("--autoplay", o.autoplay,
                 "A scripted thumb plays, touching the screen as a careful player would (window or headless)");
    // Kept as text until after the parse, where the range of a level id is checked.
    std::string level;
    CLI::Option* levelOpt = cli.add_option("--level", level,
                                           "Start level N of the level list at once, skipping the menu (window or headless)")
                                ->check(DECIMAL)
                                ->type_name("N");
    std::string record, replay;
    CLI::Option* recordOpt =
        cli.add_option("--record", record,
                       "Write every input event of the run, with what it needs to repeat, to FILE (docs/recording.md)")
            ->type_name("FILE");
    CLI::Option* replayOpt =
        cli.add_option("--replay", replay,
                       "Play the recording FILE back in place of the real input (window or headless); exits 1 when "
                       "the run does not end as recorded, 2 when the file is not a usable recording")
            ->type_name("FILE");
    std::string quality;
    std::string presets;
    // The joined names serve both the help text and the message for an unknown preset, so the two
    // agree.
    for (const std::string& name : engine::render::RenderQuality::PresetNames())
        presets += (presets.empty() ? "" : ", ") + name;
    CLI::Option* qualityOpt =
        cli.add_option("--quality", quality,
                       "Render quality to start with: " + presets + " (default " +
                           engine::render::RenderQuality::DEFAULT_PRESET + "); the settings can change it")
            ->type_name("NAME");
    cli.add_flag("--list-systems", o.listSystems,
                 "Print the entity world's system lists in run order, with the one-frame records, and exit");
    // The subcommand's values are gathered here and reach the result only if the subcommand was
    // used.
    SettingsCommandOptions settingsCommand;
    CLI::App* settingsCmd = AddSettingsCommand(cli, settingsCommand);
    SaveCommandOptions saveCommand;
    CLI::App* saveCmd = AddSaveCommand(cli, saveCommand);
    // Collected in one list so that a single loop can refuse them with --headless. A new flag that
    // makes sense only with a window belongs in it.
    const std::vector<CLI::Option*> windowFlags = {
        cli.add_option("--width", width, "Window width in pixels (default 1280)")
            ->check(DECIMAL)
            ->check(WINDOW_SIZE)
            ->type_name("PX"),
        cli.add_option("--height", height, "Window height in pixels (default 720)")
            ->check(DECIMAL)
            ->check(WINDOW_SIZE)
            ->type_name("PX"),
        cli.add_flag("--fullscreen", o.fullscreen, "Fill the screen at desktop resolution"),
        cli.add_flag("--no-vsync", noVsync, "Do not wait for the display; frames are paced to the target frame rate"),
        cli.add_option("--screenshot", screenshot,
                       "Save the last frame as a PNG to FILE (renders off-screen when there is no display; "
                       "30 frames unless --frames or --seconds say otherwise)")
            ->type_name("FILE"),
    };
    CLI::Option* filterOpt =
        cli.add_option("--screenshot-filter", screenshotFilter,
                       "Save the screenshot as seen in greyscale or with deuteranopia (red-green colour blindness)")
            ->check(CLI::IsMember({"normal", "greyscale", "deuteranopia"}))
            ->type_name("VISION");

    // The combination checks sit inside the try so that their errors are printed and turned into
    // an exit code just like those of the parse itself.
    try {
        cli.parse(argc, argv);
        // Checked here rather than with CLI11's needs/excludes, which clutter --help.
        if (fixedDtOpt->count() && !o.headless)
            throw CLI::ValidationError("--fixed-dt", "sets the frame time of the headless loop; add --headless");
        // What counts is that the flag was typed, not its value: --headless --width 1280 is
        // refused although 1280 is the default.
        for (CLI::Option* flag : windowFlags)
            if (flag->count() && o.headless)
                throw CLI::ValidationError(flag->get_name(), "applies to a window; it cannot be used with --headless");
        // Testing the text rather than count() makes an empty file name the same as no screenshot,
        // as does the copy into the result further down.
        if (filterOpt->count() && screenshot.empty())
            throw CLI::ValidationError("--screenshot-filter", "changes the screenshot; add --screenshot FILE");
        // A replay runs what the recording says.
        if (replayOpt->count())
            for (const char* name : {"--record", "--frames", "--seconds", "--fixed-dt", "--seed", "--scene", "--level",
                                     "--width", "--height"})
                if (cli.get_option(name)->count())
                    throw CLI::ValidationError(name, "is set by the recording; it cannot be used with --replay");
    } catch (const CLI::ParseError& e) {
        // CLI11 reports --help as a ParseError too, and exit() then prints the help and returns 0.
        // Its various non-zero codes are folded into the program's single code for bad flags.
        int code = cli.exit(e, std::cout, std::cerr);
        return {std::nullopt, code == 0 ? EXIT_OK : EXIT_BAD_FLAGS};
    }
    // count() separates a given value from an absent one, so --seed 0 is kept as seed 0 and not
    // taken for "no seed".
    if (framesOpt->count()) o.frames = ToUnsigned(frames);
    if (secondsOpt->count()) o.seconds = seconds;
    if (seedOpt->count()) o.seed = ToUnsigned(seed);
    if (dataDirOpt->count()) o.dataDir = dataDir;
    if (contentOpt->count()) o.contentRoot = contentRoot;
    if (dumpOpt->count()) o.dump = dump;
    if (remoteSettingsOpt->count()) o.remoteSettingsUrl = remoteSettingsUrl;
    if (analyticsOpt->count()) o.analyticsUrl = analyticsUrl;
    if (fontOpt->count()) o.font = font;
    if (levelOpt->count()) {
        const std::uint64_t id = ToUnsigned(level);
        // Compared at 64 bits before narrowing: 4294967297 cast first would become level 1. The
        // upper limit is 2147483647.
        if (id == 0 || id > std::uint64_t(std::numeric_limits<std::int32_t>::max())) {
            std::cerr << "--level: " << level << " is not a level id (1 or more)\n";
            return {std::nullopt, EXIT_BAD_FLAGS};
        }
        o.level = std::int32_t(id);
    }
    if (qualityOpt->count()) {
        // This runs after the try block, so it prints its own message and returns the code
        // directly.
        if (!engine::render::RenderQuality::Preset(quality)) {
            std::cerr << "--quality: '" << quality << "' is not a quality preset (" << presets << ")\n";
            return {std::nullopt, EXIT_BAD_FLAGS};
        }
        o.quality = quality;
    }
    if (recordOpt->count()) o.record = record;
    if (replayOpt->count()) o.replay = replay;
    // Left empty unless the subcommand was named, since Main chooses between command and run by
    // whether it is set.
    if (settingsCmd->parsed()) o.settingsCommand = settingsCommand;
    if (saveCmd->parsed()) o.saveCommand = saveCommand;
    o.width = int(ToUnsigned(width));
    o.height = int(ToUnsigned(height));
    // The flag is negative and the option positive, hence the inversion; without the flag vsync
    // stays on.
    o.vsync = !noVsync;
    if (!screenshot.empty()) o.screenshot = screenshot;
    // The dereference relies on the IsMember list: a name added there must also be known to
    // ColourVisionFromName.
    if (filterOpt->count()) o.screenshotFilter = *engine::render::ColourVisionFromName(screenshotFilter);
    return {o, EXIT_OK};
}

} // namespace lurch::app
