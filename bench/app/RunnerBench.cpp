// One runner's whole frame in the runner sandbox (content/scenes/runner_sandbox.json), headless
// as the program runs it: his body (Player), the animator, the ragdoll's muscles and balance,
// the orbit camera chain and the drunk effect, the canvas, with the autoplay thumb running him
// down the street. Beside it, the bare physics of the same scene: every behaviour switched off,
// so a frame is only the physics steps of the same ragdoll on the same street. Per frame of
// 1/60 s (two physics steps of 1/120 s), in microseconds; the ratio of the two is the cost of
// everything that makes him a runner.
#include <benchmark/benchmark.h>

#include "app/ModuleTypes.h"
#include "app/autoplay/AutoplayDirector.h"
#include "engine/core/ContentRoot.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/ui/PointerFeed.h"
#include "engine/ui/UiSystem.h"

namespace lurch::bench {
namespace {

constexpr double FRAME = 1.0 / 60;

struct Sandbox {
    Sandbox() {
        app::RegisterAllTypes();
        engine::core::ContentRoot::Set(LURCH_SOURCE_DIR);
        engine::core::Random::Global().Seed(1);
        ui.SetScreenSize(1280, 720);
        loaded = bool(runtime.Scenes().LoadScene("content/scenes/runner_sandbox.json"));
        // Into his stride: running, the camera settled behind him.
        for (int i = 0; i < 180; ++i) runtime.Frame(FRAME);
    }
    void StopEverythingButPhysics() {
        for (engine::core::SceneObject* o : runtime.AllObjects())
            for (const auto& c : o->Components())
                if (c->IsBehaviour()) c->SetEnabled(false);
    }

    engine::core::LogCapture quiet;
    engine::core::Runtime runtime;
    engine::physics::PhysicsWorld physics{runtime};
    engine::ui::PointerFeed feed{runtime};
    engine::ui::UiSystem ui{runtime};
    app::autoplay::AutoplayDirector autoplay{runtime};
    bool loaded = false;
};

void Run(benchmark::State& state, bool bare) {
    Sandbox sandbox;
    if (!sandbox.loaded) return state.SkipWithError("content/scenes/runner_sandbox.json did not load");
    if (bare) sandbox.StopEverythingButPhysics();
    for (auto _ : state) sandbox.runtime.Frame(FRAME);
    state.counters["physics_steps_per_frame"] =
        double(sandbox.physics.StepCount()) / double(sandbox.runtime.GetTime().frameCount);
}

void BM_RunnerFrame(benchmark::State& state) { Run(state, false); }
void BM_RunnerBarePhysics(benchmark::State& state) { Run(state, true); }

BENCHMARK(BM_RunnerFrame)->Iterations(1800)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RunnerBarePhysics)->Iterations(1800)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace lurch::bench
