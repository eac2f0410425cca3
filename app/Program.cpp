#include "app/Program.h"

#include <cstdlib>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <optional>
#include <random>

#include "app/ContentRootFinder.h"
#include "app/autoplay/AutoplayDirector.h"
#include "app/RemoteTuning.h"
#include "app/LevelStart.h"
#include "app/SceneList.h"
#include "app/recording/FrameClock.h"
#include "app/recording/InputRecorder.h"
#include "app/recording/InputReplayer.h"
#include "app/recording/RecordingReader.h"
#include "engine/core/ContentRoot.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneDump.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/platform/PlatformLoop.h"
#include "engine/platform/QuitSignal.h"
#include "engine/platform/WindowPlatform.h"
#include "engine/services/AnalyticsClient.h"
#include "engine/storage/DataDir.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/storage/Prefs.h"
#include "app/ModuleTypes.h"
#include "app/Presentation.h"
#include "engine/audio/AudioSystem.h"
#include "engine/input/InputState.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/ui/Font.h"

namespace lurch::app {
namespace fs = std::filesystem;
using engine::core::Format;
using engine::core::Log;
namespace platform = engine::platform;
namespace storage = engine::storage;

namespace {

// Until the renderer draws a sky, the window shows its colour.
// Frames a screenshot run draws when no limit is given: enough for layouts and shadows to settle.
constexpr std::uint64_t SCREENSHOT_FRAMES = 30;

struct EndState {
    std::uint64_t hash = 0;
    bool ok = true;
};

std::unique_ptr<platform::Platform> MakePlatform(const Options& options, std::string& error) {
    if (options.headless) return std::make_unique<platform::HeadlessPlatform>(options.fixedDt);
    // A screenshot needs no display: render off-screen when there is none.
    if (options.screenshot && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY") &&
        !std::getenv("SDL_VIDEODRIVER"))
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
    platform::WindowSettings settings;
    settings.width = options.width;
    settings.height = options.height;
    settings.fullscreen = options.fullscreen;
    settings.vsync = options.vsync;
    platform::WindowResult created = platform::Window::Create(settings);
    if (!created.Ok()) {
        error = created.error;
        return nullptr;
    }
    platform::Window& window = *created.window;
    Log::Info(Format("Window {0}x{1} on video driver {2}, {3}{4}", options.width, options.height, window.VideoDriver(),
                     window.ContextDescription(), window.VsyncActive() ? ", vsync" : ""));
    return std::make_unique<platform::WindowPlatform>(std::move(created.window));
}

EndState RecordEndState(const engine::core::Runtime& runtime, const std::optional<fs::path>& dumpFile) {
    EndState end;
    end.hash = engine::core::SceneDump::Hash(runtime);
    if (!dumpFile) return end;
    errno = 0;
    std::ofstream out(*dumpFile, std::ios::binary | std::ios::trunc);
    out << engine::core::SceneDump::Write(runtime);
    out.close();
    if (!out) {
        Log::Error(Format("Cannot write the end state to {0}: {1}", dumpFile->string(),
                          errno ? std::strerror(errno) : "write failed"));
        end.ok = false;
    }
    return end;
}

// A font that cannot be read would leave every label blank: say which, and keep the default.
void ChooseFont(const Options& options) {
    std::optional<fs::path> chosen = options.font;
    if (!chosen) {
        const char* variable = std::getenv("LURCHWAY_FONT");
        if (variable && *variable) chosen = fs::path(variable);
    }
    if (!chosen) return;
    std::error_code error;
    if (!fs::is_regular_file(*chosen, error)) {
        Log::Error(Format("Font {0} is not a readable file; using {1}", chosen->string(),
                          engine::ui::Font::DefaultPath()));
        return;
    }
    // Font::Load has named the file and its fault.
    if (!engine::ui::Font::Load(chosen->string())) {
        Log::Error(Format("Font {0} cannot be used; using {1}", chosen->string(), engine::ui::Font::DefaultPath()));
        return;
    }
    engine::ui::Font::SetDefaultPath(chosen->string());
}

// The flag wins over the environment; empty: the events stay in the outbox.
std::string ChooseAnalyticsUrl(const Options& options) {
    if (options.analyticsUrl) return *options.analyticsUrl;
    const char* variable = std::getenv("LURCHWAY_ANALYTICS_URL");
    return variable ? variable : "";
}

// A replay runs what its recording says, not what the flags would have chosen.
void TakeFromRecording(const recording::Recording& recorded, Options& options) {
    options.seed = recorded.seed;
    options.scene = recorded.scene;
    options.level = recorded.level;
    options.width = recorded.screen.width;
    options.height = recorded.screen.height;
    if (options.autoplay) Log::Info("--autoplay is ignored during a replay: the recording plays");
    options.autoplay = false;
}

// A replay starts from the save the recorded run found and leaves the player's save alone.
storage::OpenResult OpenReplaySave(const recording::Recording& recorded) {
    storage::OpenResult opened =
        storage::KeyValueStore::OpenMemoryOnly("A replay starts from the recorded save and saves nothing");
    for (const auto& [key, value] : recorded.save) {
        if (value.kind == storage::ValueKind::Int)
            opened.store->SetInt(key, value.integer);
        else
            opened.store->SetString(key, value.text);
    }
    return opened;
}

std::uint64_t ChooseSeed(const Options& options) {
    if (options.seed) return *options.seed;
    if (options.headless) return Program::DEFAULT_HEADLESS_SEED;
    std::random_device device;
    return (std::uint64_t(device()) << 32) | device();
}

} // namespace

Program::Program(Options o) : options(std::move(o)) {}

int Program::Run() {
    platform::QuitSignal::Install();

    std::optional<recording::Recording> replay;
    if (options.replay) {
        recording::ReadResult read = recording::ReadRecordingFile(*options.replay);
        if (!read.Ok()) {
            Log::Error(read.error);
            return EXIT_BAD_FLAGS;
        }
        replay = std::move(read.recording);
        TakeFromRecording(*replay, options);
    }

    ContentRootResult content = FindContentRoot(options.contentRoot);
    if (!content.Ok()) {
        Log::Error(content.error);
        return EXIT_FAILED;
    }
    engine::core::ContentRoot::Set(content.root); // paths inside data are relative to it too
    const fs::path scenePath = ResolveContentPath(content.root, options.scene);

    // Without a usable data directory the game still plays; it saves nothing and says so once.
    storage::DataDirResult dataDir = storage::ResolveDataDir(options.dataDir);
    // Declared before the runtime: components may still write to the save while they are destroyed.
    storage::OpenResult opened = replay          ? OpenReplaySave(*replay)
                                 : dataDir.Ok() ? storage::KeyValueStore::Open(dataDir.path)
                                                : storage::KeyValueStore::OpenMemoryOnly(dataDir.error);
    std::unique_ptr<storage::KeyValueStore> store = std::move(opened.store);
    storage::Prefs::Attach(store.get());
    const storage::StoredValues saveAtStart = options.record ? store->Values() : storage::StoredValues{};
    if (dataDir.Ok() && !replay)
        Log::Info(Format("Save file {0}{1}", opened.file.string(), store->CanSave() ? "" : " (not saving this session)"));

    RegisterAllTypes();
    ChooseFont(options);
    const std::uint64_t seed = ChooseSeed(options);
    engine::core::Random::Global().Seed(seed);

    platform::LoopResult loop;
    EndState end;
    bool levelRefused = false;
    {
        std::string error;
        // The window outlives the runtime: GL resources of components are released while it is torn down.
        std::unique_ptr<platform::Platform> device = MakePlatform(options, error);
        if (!device) {
            Log::Error("Cannot open a window: " + error);
            return EXIT_NO_WINDOW;
        }
        engine::core::Runtime runtime;
        runtime.GetTime().targetFrameRate = DEFAULT_TARGET_FRAME_RATE;
        // Declared after the runtime, so it goes first: bodies leave the world before their objects.
        engine::physics::PhysicsWorld physics(runtime);
        platform::Window* window =
            options.headless ? nullptr : &static_cast<platform::WindowPlatform&>(*device).GetWindow();
        PresentationOptions presentationOptions;
        if (options.quality) presentationOptions.quality = *options.quality, presentationOptions.pinQuality = true;
        presentationOptions.keepFrames = options.screenshot.has_value();
        std::unique_ptr<Presentation> presentation = Presentation::Create(runtime, window, error, presentationOptions);
        if (!presentation) {
            Log::Error("Cannot start the renderer: " + error);
            return EXIT_NO_WINDOW;
        }
        if (window) {
            engine::input::InputState::For(runtime); // so events of the first frame count in it
            // Without a sound card this logs once and the game plays silently.
            if (!options.screenshot) (void)engine::audio::AudioSystem::For(runtime).OpenDevice();
        }
        std::unique_ptr<recording::InputRecorder> recorder;
        if (options.record) {
            recording::Recording header;
            header.seed = seed;
            header.scene = options.scene;
            header.level = options.level;
            if (options.headless) header.fixedFrameSeconds = options.fixedDt;
            header.save = saveAtStart;
            recorder = recording::InputRecorder::Start(runtime, presentation->GetRenderer(), *options.record,
                                                       std::move(header), error);
            if (!recorder) {
                Log::Error(error);
                return EXIT_FAILED;
            }
        }
        std::optional<recording::InputReplayer> replayer;
        if (replay) replayer.emplace(runtime, presentation->GetRenderer(), *replay, options.replay->string());

        // Before the scene: the tuning binder's first pass reads the cached remote values.
        // Recorded and replayed runs take the answer before the first frame too, so both start
        // with the values the run plays with.
        RemoteTuning remoteTuning(runtime, options.remoteSettingsUrl, dataDir.path,
                                  options.headless || options.record || replay);
        // Before the scene, so the race reports to it; its sends never hold a frame or the exit.
        // A replay reports nothing: its matches were played once already.
        std::optional<engine::services::AnalyticsClient> analytics;
        if (dataDir.Ok() && !replay)
            analytics.emplace(&runtime, engine::services::AnalyticsClientSettings{
                                            ChooseAnalyticsUrl(options),
                                            dataDir.path / engine::services::AnalyticsOutbox::DIRECTORY, std::nullopt});
        if (fs::exists(content.root / SceneList::DEFAULT_PATH)) {
            SceneListResult list = SceneList::Read();
            if (!list.Ok()) {
                Log::Error(list.error);
                return EXIT_FAILED;
            }
            runtime.Scenes().SetBuildList(std::move(list.scenes));
        }
        std::optional<LevelStart> levelStart;
        if (options.level) levelStart.emplace(runtime, *options.level);
        engine::core::SceneResult loaded = runtime.Scenes().LoadScene(scenePath.string());
        if (!loaded) {
            Log::Error(Format("Cannot load scene {0}: {1}", scenePath.string(), loaded.error));
            return EXIT_FAILED;
        }

        platform::LoopLimits limits{options.frames, options.seconds};
        if (replay) limits = {replay->end.frames, std::nullopt};
        if (options.headless && !limits.frames && !limits.seconds)
            Log::Info("Running headless until SIGINT or SIGTERM");
        Log::Info(Format("Running {0} with seed {1}", scenePath.string(), seed));
        recording::FrameClock clock(*device, [&](double measured) {
            return recorder ? recorder->FrameTime(measured) : replayer ? replayer->FrameTime(measured) : measured;
        });
        platform::PlatformLoop driver(runtime, clock);
        // After the loop, so their input hooks follow the platform's pump.
        if (recorder) recorder->WatchFrames();
        if (replayer) replayer->WatchFrames();
        std::optional<autoplay::AutoplayDirector> autoplayer;
        if (options.autoplay) autoplayer.emplace(runtime);
        if (options.screenshot && !limits.frames && !limits.seconds) limits.frames = SCREENSHOT_FRAMES;
        loop = driver.Run(limits);
        if (loop.quitRequested) Log::Info("Quit requested; closing");
        bool screenshotSaved = true;
        if (options.screenshot && !presentation->SaveScreenshot(*options.screenshot, error, options.screenshotFilter)) {
            Log::Error(Format("Cannot save the screenshot {0}: {1}", options.screenshot->string(), error));
            screenshotSaved = false;
        }
        end = RecordEndState(runtime, options.dump);
        end.ok = end.ok && screenshotSaved;
        const recording::ClosingLine closing{loop.frames, loop.seconds, end.hash};
        if (recorder && !recorder->Finish(closing, error)) {
            Log::Error(error);
            end.ok = false;
        }
        if (replayer && !replayer->Check(closing)) end.ok = false;
        levelRefused = levelStart && levelStart->Refused();
    }

    int exitCode = levelRefused ? EXIT_BAD_FLAGS : end.ok ? EXIT_OK : EXIT_FAILED;
    storage::Prefs::Attach(nullptr);
    storage::FlushResult flushed = store->Flush();
    // A store that cannot save said so when it opened; any other refusal is logged naming the file.
    if (!flushed.Ok() && store->CanSave()) exitCode = EXIT_FAILED;

    std::printf("%s\n", recording::ClosingLine{loop.frames, loop.seconds, end.hash}.Text().c_str());
    std::fflush(stdout);
    return exitCode;
}

} // namespace lurch::app
