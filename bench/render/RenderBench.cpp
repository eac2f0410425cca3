// Frame time of the street at 1280x720 off-screen (SDL's offscreen driver, llvmpipe without a
// GPU): each iteration is one runtime frame (gather, shadow map, camera, passes, UI) finished
// with glFinish and a swap. Reports the median and 95th percentile frame in milliseconds.
#include <benchmark/benchmark.h>

#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "bench/render/StreetScene.h"
#include "engine/platform/Window.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/PostProcessVolume.h"

namespace lurch::bench {
namespace {

namespace render = engine::render;

engine::platform::Window* SharedWindow(std::string& error) {
    static std::unique_ptr<engine::platform::Window> window;
    static std::string failure;
    if (!window && failure.empty()) {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        engine::platform::WindowSettings settings;
        settings.title = "render bench";
        settings.width = 1280;
        settings.height = 720;
        settings.vsync = false;
        engine::platform::WindowResult created = engine::platform::Window::Create(settings);
        window = std::move(created.window);
        failure = created.error;
    }
    error = failure;
    return window.get();
}

// Args: MSAA samples, merged street (0/1), colour grading pass (0/1).
void BM_StreetFrame(benchmark::State& state) {
    std::string error;
    engine::platform::Window* window = SharedWindow(error);
    if (!window) {
        state.SkipWithError(("no GL context: " + error).c_str());
        return;
    }
    const int samples = int(state.range(0));
    const bool merged = state.range(1) != 0;
    engine::core::Runtime runtime;
    render::GlRendererOptions options;
    options.drawableSize = [window](int& w, int& h) { window->DrawableSize(w, h); };
    options.msaaSamples = samples;
    auto renderer = render::GlRenderer::Create(runtime, options, error);
    if (!renderer) {
        state.SkipWithError(error.c_str());
        return;
    }
    StreetScene street = BuildStreet(runtime, merged);
    if (state.range(2)) {
        auto& volume = runtime.CreateObject("Post").AddComponent<render::PostProcessVolume>();
        volume.colorGrading.saturation = 50;
    }
    runtime.Frame(1.0 / 60); // uploads
    glFinish();
    char name[96];
    std::snprintf(name, sizeof name, "bench_render_street_msaa%d_%s%s.png", samples, merged ? "merged" : "objects",
                  state.range(2) ? "_graded" : "");
    if (!renderer->SaveScreenshot(name, error)) std::fprintf(stderr, "%s\n", error.c_str());

    std::vector<double> frames;
    float z = 1;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        z += 0.05f; // walking down the street
        street.camera->GetTransform().SetPosition({0, 3.5f, z});
        runtime.Frame(1.0 / 60);
        glFinish();
        window->Swap();
        frames.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(frames.begin(), frames.end());
    if (!frames.empty()) {
        state.counters["median_ms"] = frames[frames.size() / 2];
        state.counters["p95_ms"] = frames[std::min(frames.size() - 1, frames.size() * 95 / 100)];
    }
    const render::RenderStats& s = renderer->LastFrameStats();
    state.counters["primitives"] = street.primitives;
    state.counters["draws"] = s.drawCalls;
    state.counters["casters"] = s.shadowCasters;
    state.counters["triangles"] = s.triangles;
}

BENCHMARK(BM_StreetFrame)
    ->ArgNames({"msaa", "merged", "graded"})
    ->Args({1, 0, 0})
    ->Args({4, 0, 0})
    ->Args({4, 0, 1})
    ->Args({4, 1, 1})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(3.0)
    ->UseRealTime();

} // namespace
} // namespace lurch::bench
