// Particle systems: one fixed simulation step of 10,000 live particles on the CPU, and whole
// frames at 1280x720 off-screen (SDL's offscreen driver, llvmpipe without a GPU) with 5,000
// live particles simulated and drawn, beside the same frame without them. Frames are finished
// with glFinish, so the GPU's share is in the time.
#include <benchmark/benchmark.h>

#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "bench/render/BenchWindow.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Primitives.h"

namespace lurch::bench {
namespace {

namespace core = engine::core;
namespace render = engine::render;

// A fountain that keeps `count` particles in the air: a looping cone emitter whose rate and
// lifetime balance at that many.
render::ParticleSystem& Fountain(core::Runtime& runtime, int count) {
    runtime.BeginBatch();
    core::SceneObject& object = runtime.CreateObject("Fountain");
    object.GetTransform().SetPosition({0, 0, 12});
    auto& s = object.AddComponent<render::ParticleSystem>();
    s.seed = 3;
    s.maxParticles = count;
    s.rateOverTime = float(count) / 2.0f;
    s.startLifetime = {1.9f, 2.1f};
    s.startSpeed = {5, 8};
    s.startSize = {0.1f, 0.25f};
    s.startColor.palette = {{1, 0.3f, 0.2f, 1}, {1, 0.85f, 0.2f, 1}, {0.2f, 0.6f, 1, 1}};
    s.colorOverLifetime.keys = {{0, {1, 1, 1, 1}}, {0.8f, {1, 1, 1, 1}}, {1, {1, 1, 1, 0}}};
    s.sizeOverLifetime.keys = {{0, 0.5f}, {0.3f, 1}, {1, 0.6f}};
    s.shape = {render::ParticleShapeType::Cone, 0.3f, 25};
    s.gravity = 0.6f;
    s.drag = 0.3f;
    s.angularVelocity = {-360, 360};
    s.sprite = render::ParticleSprite::Square;
    runtime.EndBatch();
    // Full before the clock starts.
    while (s.ParticleCount() < count * 95 / 100) s.Simulate(render::ParticleSystem::STEP);
    return s;
}

void BM_ParticleStep(benchmark::State& state) {
    core::Runtime runtime;
    const int count = int(state.range(0));
    render::ParticleSystem& s = Fountain(runtime, count);
    for (auto _ : state) {
        s.Simulate(render::ParticleSystem::STEP);
        benchmark::DoNotOptimize(s.Particles().data());
    }
    state.counters["particles"] = s.ParticleCount();
}
BENCHMARK(BM_ParticleStep)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Arg: live particles (0: the same scene without the fountain).
void BM_ParticleFrame(benchmark::State& state) {
    std::string error;
    engine::platform::Window* window = SharedWindow("particle bench", error);
    if (!window) {
        state.SkipWithError(("no GL context: " + error).c_str());
        return;
    }
    core::Runtime runtime;
    render::GlRendererOptions options;
    options.drawableSize = [window](int& w, int& h) { window->DrawableSize(w, h); };
    auto renderer = render::GlRenderer::Create(runtime, options, error);
    if (!renderer) {
        state.SkipWithError(error.c_str());
        return;
    }
    core::SceneObject& eye = runtime.CreateObject("Camera");
    eye.GetTransform().SetPosition({0, 4, 0});
    eye.GetTransform().SetEulerAngles({5, 0, 0});
    eye.AddComponent<render::Camera>();
    auto& ground = runtime.CreateObject("Ground").AddComponent<render::MeshRenderer>();
    ground.mesh = render::Primitives::Plane(40, 40);
    ground.SetSharedMaterial(render::Material::Create({0.35f, 0.36f, 0.4f, 1}));
    const int count = int(state.range(0));
    if (count > 0) Fountain(runtime, count);
    runtime.Frame(1.0 / 60);
    glFinish();
    char name[64];
    std::snprintf(name, sizeof name, "bench_particles_%d.png", count);
    if (!renderer->SaveScreenshot(name, error)) std::fprintf(stderr, "%s\n", error.c_str());

    std::vector<double> frames;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        runtime.Frame(1.0 / 60);
        glFinish();
        frames.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(frames.begin(), frames.end());
    if (!frames.empty()) {
        state.counters["median_us"] = frames[frames.size() / 2];
        state.counters["p95_us"] = frames[std::min(frames.size() - 1, frames.size() * 95 / 100)];
    }
    state.counters["particles"] = renderer->LastFrameStats().particles;
    state.counters["particle_draws"] = renderer->LastFrameStats().particleDraws;
}
BENCHMARK(BM_ParticleFrame)->Arg(0)->Arg(5000)->Unit(benchmark::kMicrosecond)->MinTime(2.0)->UseRealTime();

} // namespace
} // namespace lurch::bench
