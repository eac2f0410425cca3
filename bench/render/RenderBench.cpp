// Frame time of the street at 1280x720 off-screen (SDL's offscreen driver, llvmpipe without a
// GPU): each iteration is one runtime frame (gather, shadow map, camera, passes, UI) finished
// with glFinish and a swap. Reports the median and 95th percentile frame in milliseconds.
// BM_StreetPreset draws the street as a race frame is drawn (a wobble effect and colour grading
// on the camera) at each quality preset; run it under `taskset -c 0,1` with LP_NUM_THREADS=2
// for a two-core phone's share of the work.
#include <benchmark/benchmark.h>

#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "bench/render/StreetScene.h"
#include "bench/render/BenchWindow.h"
#include "engine/platform/Window.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/ImageEffect.h"
#include "engine/render/PostProcessVolume.h"
#include "engine/render/RenderQuality.h"

namespace lurch::bench {
namespace {

namespace render = engine::render;

// Two taps that move with time, as the race camera's wobble does.
const char* const WOBBLE = R"(
void main() {
    vec2 sway = vec2(sin(uv.y * 8.0 + _Time), sin(uv.x * 7.0 + _Time * 0.8)) * 0.0015;
    fragColor = mix(texture(_MainTex, uv + sway), texture(_MainTex, uv - sway * 2.0), 0.35);
}
)";

// CPU time of every thread of the process (llvmpipe's included): the frame's work, which a busy
// machine stretches far less than the wall clock.
double ProcessCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) * 1e-6;
}

struct FrameTimes {
    std::vector<double> frames;
    double cpuMs = 0;
    void Report(benchmark::State& state, const render::Renderer& renderer, const StreetScene& street) {
        std::sort(frames.begin(), frames.end());
        if (!frames.empty()) {
            state.counters["median_ms"] = frames[frames.size() / 2];
            state.counters["p95_ms"] = frames[std::min(frames.size() - 1, frames.size() * 95 / 100)];
            state.counters["cpu_ms"] = cpuMs / double(frames.size());
        }
        const render::RenderStats& s = renderer.LastFrameStats();
        state.counters["primitives"] = street.primitives;
        state.counters["draws"] = s.drawCalls;
        state.counters["casters"] = s.shadowCasters;
        state.counters["triangles"] = s.triangles;
        state.counters["passes"] = s.passes;
    }
};

// Walks the camera down the street, one timed frame per iteration.
void Walk(benchmark::State& state, engine::core::Runtime& runtime, engine::platform::Window& window,
          const StreetScene& street, FrameTimes& times) {
    float z = 1;
    const double cpuStart = ProcessCpuMs();
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        z += 0.05f;
        street.camera->GetTransform().SetPosition({0, 3.5f, z});
        runtime.Frame(1.0 / 60);
        glFinish();
        window.Swap();
        times.frames.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    times.cpuMs = ProcessCpuMs() - cpuStart;
}

std::unique_ptr<render::GlRenderer> MakeRenderer(benchmark::State& state, engine::core::Runtime& runtime,
                                                 engine::platform::Window*& window) {
    std::string error;
    window = SharedWindow("render bench", error);
    if (!window) {
        state.SkipWithError(("no GL context: " + error).c_str());
        return nullptr;
    }
    render::GlRendererOptions options;
    options.drawableSize = [window](int& w, int& h) { window->DrawableSize(w, h); };
    auto renderer = render::GlRenderer::Create(runtime, options, error);
    if (!renderer) state.SkipWithError(error.c_str());
    return renderer;
}

// Args: MSAA samples, merged street (0/1), colour grading pass (0/1); full-size picture and
// soft 2048px shadows.
void BM_StreetFrame(benchmark::State& state) {
    engine::core::Runtime runtime;
    engine::platform::Window* window = nullptr;
    auto renderer = MakeRenderer(state, runtime, window);
    if (!renderer) return;
    const int samples = int(state.range(0));
    const bool merged = state.range(1) != 0;
    render::RenderQuality quality;
    quality.msaaSamples = samples;
    renderer->SetQuality(quality);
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
    std::string error;
    if (!renderer->SaveScreenshot(name, error)) std::fprintf(stderr, "%s\n", error.c_str());
    renderer->KeepFrames(false); // as the game's window draws
    FrameTimes times;
    Walk(state, runtime, *window, street, times);
    times.Report(state, *renderer, street);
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

// Arg: the preset, an index into RenderQuality::PresetNames().
void BM_StreetPreset(benchmark::State& state) {
    const std::vector<std::string>& names = render::RenderQuality::PresetNames();
    const std::string& preset = names.at(size_t(state.range(0)));
    state.SetLabel(preset);
    engine::core::Runtime runtime;
    engine::platform::Window* window = nullptr;
    auto renderer = MakeRenderer(state, runtime, window);
    if (!renderer) return;
    renderer->SetQuality(*render::RenderQuality::Preset(preset));
    StreetScene street = BuildStreet(runtime, true);
    auto& volume = runtime.CreateObject("Post").AddComponent<render::PostProcessVolume>();
    volume.colorGrading.saturation = 50;
    auto& effect = street.camera->GetSceneObject().AddComponent<render::ImageEffect>();
    effect.material = std::make_shared<render::Material>(render::Shader::CreateImageEffect("wobble", WOBBLE));
    runtime.Frame(1.0 / 60);
    glFinish();
    std::string error;
    if (!renderer->SaveScreenshot("bench_render_street_" + preset + ".png", error))
        std::fprintf(stderr, "%s\n", error.c_str());
    renderer->KeepFrames(false); // as the game's window draws
    FrameTimes times;
    Walk(state, runtime, *window, street, times);
    times.Report(state, *renderer, street);
}

BENCHMARK(BM_StreetPreset)
    ->ArgName("preset")
    ->DenseRange(0, 2)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(3.0)
    ->UseRealTime();

} // namespace
} // namespace lurch::bench
