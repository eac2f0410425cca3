// Frame time of the sampler scene (content/scenes/sampler.json) at 1280x720 off-screen, as the
// program composes it: every component type, the physics world stepping the idling runner, the
// renderer with its sun shadows and grading, the canvas with the sliding panel. Each iteration
// is one runtime frame finished with glFinish and a swap. Reports the median and the 95th
// percentile frame in milliseconds.
#include <benchmark/benchmark.h>

#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <vector>

#include "app/ModuleTypes.h"
#include "app/Presentation.h"
#include "engine/core/ContentRoot.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Window.h"
#include "engine/render/Renderer.h"

namespace lurch::bench {
namespace {

void BM_SamplerFrame(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    engine::platform::WindowSettings settings;
    settings.title = "sampler bench";
    settings.vsync = false;
    engine::platform::WindowResult created = engine::platform::Window::Create(settings);
    if (!created.Ok()) {
        state.SkipWithError(("no GL context: " + created.error).c_str());
        return;
    }
    app::RegisterAllTypes();
    engine::core::ContentRoot::Set(LURCH_SOURCE_DIR);
    std::string error;
    {
        engine::core::Runtime runtime;
        engine::physics::PhysicsWorld physics(runtime);
        std::unique_ptr<app::Presentation> presentation = app::Presentation::Create(runtime, created.window.get(), error);
        if (!presentation) {
            state.SkipWithError(error.c_str());
            return;
        }
        engine::core::SceneResult loaded = runtime.Scenes().LoadScene("content/scenes/sampler.json");
        if (!loaded) {
            state.SkipWithError(loaded.error.c_str());
            return;
        }
        // Past the panel's slide-in and the first shadow and text uploads.
        for (int i = 0; i < 90; ++i) runtime.Frame(1.0 / 60);
        glFinish();

        std::vector<double> frames;
        for (auto _ : state) {
            const auto start = std::chrono::steady_clock::now();
            runtime.Frame(1.0 / 60);
            glFinish();
            created.window->Swap();
            frames.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        }
        std::sort(frames.begin(), frames.end());
        if (!frames.empty()) {
            state.counters["median_ms"] = frames[frames.size() / 2];
            state.counters["p95_ms"] = frames[std::min(frames.size() - 1, frames.size() * 95 / 100)];
        }
        const engine::render::RenderStats& s = presentation->GetRenderer().LastFrameStats();
        state.counters["draws"] = s.drawCalls;
        state.counters["casters"] = s.shadowCasters;
        state.counters["triangles"] = s.triangles;
        if (!presentation->SaveScreenshot("bench_app_sampler.png", error)) state.SkipWithError(error.c_str());
    }
}

BENCHMARK(BM_SamplerFrame)->Unit(benchmark::kMillisecond)->MinTime(5.0)->UseRealTime();

} // namespace
} // namespace lurch::bench
