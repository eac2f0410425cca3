// A whole race frame on the last level, headless, as the program composes it: the scene list,
// the root scene with its race controller, menus and HUD, the street of the level behind the
// loading screen, the runner with the autoplay thumb on the stick, the five bots, the level's
// obstacles, chickens, cyclists, policeman and traffic. Timed from two seconds after the
// release, per frame of 1/60 s (two physics steps of 1/120 s), in microseconds, with the
// frame's stages as counters (CPU us per frame), the whole frame over its own physics stage
// (x_physics_stage) and times real time on one core. Beside it, the bare physics of the same
// race at the same moment: every behaviour switched off, so a frame is only the physics steps
// of the same bodies on the same street. Each repetition races afresh. For the split of the
// frame by subsystem, profile it and run scripts/perf-breakdown.
#include <benchmark/benchmark.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/ModuleTypes.h"
#include "app/Presentation.h"
#include "app/SceneList.h"
#include "app/autoplay/AutoplayDirector.h"
#include "bench/app/StageClock.h"
#include "engine/core/ContentRoot.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/storage/Prefs.h"
#include "game/race/GameManager.h"
#include "game/tuning/RemoteSettingsValues.h"

namespace lurch::bench {
namespace {

using game::race::GameManager;

constexpr double FRAME = 1.0 / 60;
constexpr std::int32_t LEVEL = 30;
constexpr int FRAMES_AFTER_RELEASE = 120;
constexpr int FRAME_LIMIT = 60 * 60; // a race not released within a minute has failed to start

// The save the race reads and writes, attached for as long as the runtime lives.
struct Attached {
    explicit Attached(engine::storage::KeyValueStore* store) { engine::storage::Prefs::Attach(store); }
    ~Attached() { engine::storage::Prefs::Attach(nullptr); }
    Attached(const Attached&) = delete;
    Attached& operator=(const Attached&) = delete;
};

struct Race {
    Race() {
        app::RegisterAllTypes();
        engine::core::ContentRoot::Set(LURCH_SOURCE_DIR);
        engine::core::Random::Global().Seed(1);
        game::tuning::RemoteSettingsValues::ResetClassWide();
        // Tutorials seen: nothing stops the race once it runs.
        engine::storage::Prefs::SetInt(GameManager::TAP_TO_RUN_TUTORIAL_KEY, 1);
        engine::storage::Prefs::SetInt(GameManager::SLOW_DOWN_TUTORIAL_KEY, 1);
        app::SceneListResult list = app::SceneList::Read();
        if (!list.Ok()) {
            error = list.error;
            return;
        }
        runtime.Scenes().SetBuildList(std::move(list.scenes));
        presentation = app::Presentation::Create(runtime, nullptr, error);
        if (!presentation) return;
        autoplay.emplace(runtime);
        game::race::GameStartParameters start;
        start.restartLevel = true;
        start.levelToRestart = LEVEL;
        GameManager::GameStartParameters = start;
        engine::core::SceneResult loaded = runtime.Scenes().LoadScene("content/scenes/root.json");
        if (!loaded) {
            error = loaded.error;
            return;
        }
        int frames = 0;
        while (!Released() && frames++ < FRAME_LIMIT) runtime.Frame(FRAME);
        if (!Released()) {
            error = "level 30 was not released within a minute";
            return;
        }
        for (int i = 0; i < FRAMES_AFTER_RELEASE; ++i) runtime.Frame(FRAME);
        clock.CloseStages();
    }
    ~Race() {
        autoplay.reset();
        GameManager::GameStartParameters.reset();
    }
    static bool Released() {
        const GameManager* race = GameManager::Instance();
        const engine::core::SceneObject* stick = race ? race->joystickCanvas.Get() : nullptr;
        return stick && stick->ActiveSelf();
    }
    void StopEverythingButPhysics() {
        autoplay.reset();
        for (engine::core::SceneObject* o : runtime.AllObjects())
            for (const auto& c : o->Components())
                if (c->IsBehaviour()) c->SetEnabled(false);
    }

    engine::core::LogCapture quiet;
    std::unique_ptr<engine::storage::KeyValueStore> store =
        engine::storage::KeyValueStore::OpenMemoryOnly("the race benchmark saves nothing").store;
    Attached save{store.get()};
    engine::core::Runtime runtime;
    StageClock clock{runtime}; // before every module's hook, so its opening markers come first
    engine::physics::PhysicsWorld physics{runtime};
    std::unique_ptr<app::Presentation> presentation;
    std::optional<app::autoplay::AutoplayDirector> autoplay;
    std::string error;
};

void Run(benchmark::State& state, bool bare) {
    auto race = std::make_unique<Race>();
    if (!race->error.empty()) return state.SkipWithError(race->error.c_str());
    if (bare) race->StopEverythingButPhysics();
    race->clock.Reset();
    const std::uint64_t stepsBefore = race->physics.StepCount();
    for (auto _ : state) race->clock.Frame(FRAME);
    double total = 0;
    for (int part = 0; part < StageClock::PART_COUNT; ++part) {
        const double micros = race->clock.MicrosPerFrame(StageClock::Part(part));
        state.counters[std::string(StageClock::NAMES[std::size_t(part)])] = micros;
        total += micros;
    }
    state.counters["times_real_time"] = total > 0 ? FRAME * 1e6 / total : 0;
    // The whole frame over its own physics stage (the world's steps with their callbacks).
    const double physics = race->clock.MicrosPerFrame(StageClock::PHYSICS);
    state.counters["x_physics_stage"] = physics > 0 ? total / physics : 0;
    double components = 0;
    const std::vector<engine::core::SceneObject*> objects = race->runtime.AllObjects();
    for (const engine::core::SceneObject* o : objects) components += double(o->Components().size());
    state.counters["objects"] = double(objects.size());
    state.counters["components"] = components;
    state.counters["physics_steps_per_frame"] =
        double(race->physics.StepCount() - stepsBefore) / race->clock.FramesCounted();
}

void BM_RaceFrame(benchmark::State& state) { Run(state, false); }
void BM_RaceBarePhysics(benchmark::State& state) { Run(state, true); }

BENCHMARK(BM_RaceFrame)->Iterations(1200)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RaceBarePhysics)->Iterations(1200)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace lurch::bench
