// What keeping the last seconds of a race for the knock-out replay costs: level 30 in the game's
// own root scene and street, headless, five seconds into the race. BM_KnockoutSample is one
// sample of every runner's bones and every hazard body (taken 30 times a second of game time,
// so every other frame at 60 fps); BM_RaceFrame is a whole frame of the same race, recording
// included, for scale. The counters give the tracks and the bytes they hold, which do not grow.
#include <benchmark/benchmark.h>

#include <memory>

#include "app/ModuleTypes.h"
#include "app/SceneList.h"
#include "engine/core/ContentRoot.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/storage/Prefs.h"
#include "game/race/GameManager.h"
#include "game/replay/KnockoutRecorder.h"
#include "game/replay/KnockoutReplay.h"
#include "game/ui/WastedCountdownView.h"

namespace lurch::bench {
namespace {

constexpr double FRAME = 1.0 / 60;
constexpr int LEVEL = 30;

struct LevelRace {
    LevelRace() {
        app::RegisterAllTypes();
        engine::core::ContentRoot::Set(LURCH_SOURCE_DIR);
        engine::core::Random::Global().Seed(1);
        store = engine::storage::KeyValueStore::Open(dataDir).store;
        engine::storage::Prefs::Attach(store.get());
        engine::storage::Prefs::SetInt(game::race::GameManager::TAP_TO_RUN_TUTORIAL_KEY, 1);
        engine::storage::Prefs::SetInt(game::race::GameManager::SLOW_DOWN_TUTORIAL_KEY, 1);
        app::SceneListResult list = app::SceneList::Read();
        if (!list.Ok()) return;
        runtime.Scenes().SetBuildList(std::move(list.scenes));
        game::race::GameStartParameters restart;
        restart.restartLevel = true;
        restart.levelToRestart = LEVEL;
        game::race::GameManager::GameStartParameters = restart;
        if (!runtime.Scenes().LoadScene("0")) return;
        for (int i = 0; i < 60 * 60 && !Released(); ++i) runtime.Frame(FRAME);
        for (int i = 0; i < 5 * 60; ++i) runtime.Frame(FRAME);
        game::race::GameManager* race = game::race::GameManager::Instance();
        game::ui::WastedCountdownView* wasted = race ? race->wastedCountdownView.Get() : nullptr;
        game::replay::KnockoutReplay* replay = wasted ? wasted->knockoutReplay.Get() : nullptr;
        recorder = replay ? replay->recorder.Get() : nullptr;
    }
    ~LevelRace() { engine::storage::Prefs::Attach(nullptr); }
    bool Released() const {
        const game::race::GameManager* race = game::race::GameManager::Instance();
        return race && race->joystickCanvas && race->joystickCanvas->ActiveSelf();
    }

    engine::core::LogCapture quiet;
    std::filesystem::path dataDir = std::filesystem::temp_directory_path() / "lurchway-replay-bench";
    std::unique_ptr<engine::storage::KeyValueStore> store;
    engine::core::Runtime runtime;
    engine::physics::PhysicsWorld physics{runtime};
    game::replay::KnockoutRecorder* recorder = nullptr;
};

LevelRace& Race() {
    static std::unique_ptr<LevelRace> race = std::make_unique<LevelRace>();
    return *race;
}

void Counters(benchmark::State& state, const game::replay::KnockoutRecorder& recorder) {
    int runners = 0, hazards = 0;
    for (const auto& track : recorder.Tracks()) (track.runner ? runners : hazards) += 1;
    state.counters["runners"] = runners;
    state.counters["hazard_bodies"] = hazards;
    state.counters["bytes"] = double(recorder.Bytes());
    state.counters["samples_per_track"] = recorder.SamplesPerTrack();
}

void BM_KnockoutSample(benchmark::State& state) {
    LevelRace& race = Race();
    if (!race.recorder) return state.SkipWithError("level 30 did not start, or the root scene has no recorder");
    // Each sample a thirtieth of a second after the last, as in the race, so every one is kept.
    double& clock = race.runtime.GetTime().time;
    const double start = clock;
    for (auto _ : state) {
        clock += 1.0 / 30;
        race.recorder->SampleNow();
    }
    clock = start;
    Counters(state, *race.recorder);
}

void BM_RaceFrame(benchmark::State& state) {
    LevelRace& race = Race();
    if (!race.recorder) return state.SkipWithError("level 30 did not start, or the root scene has no recorder");
    for (auto _ : state) race.runtime.Frame(FRAME);
    Counters(state, *race.recorder);
}

BENCHMARK(BM_KnockoutSample)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RaceFrame)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace lurch::bench
