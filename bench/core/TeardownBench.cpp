// Destroying many objects: one parent with N children (each with a script) destroyed at once,
// at the end of a frame, and with the whole runtime; N top-level objects at shutdown and with
// their scene. The time per object should stay flat from 10k to 200k.
#include "engine/core/Component.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace lurch::engine::core {
namespace {

class Script : public Component {};

SceneObject& MakeFamily(Runtime& runtime, std::int64_t children) {
    SceneObject& parent = runtime.CreateObject("parent");
    for (std::int64_t i = 0; i < children; ++i)
        runtime.CreateObject("child", &parent.GetTransform()).AddComponent<Script>();
    return parent;
}

void Report(benchmark::State& state) {
    state.SetComplexityN(state.range(0));
    state.counters["per_object"] = benchmark::Counter(double(state.range(0)),
                                                     benchmark::Counter::kIsIterationInvariantRate |
                                                         benchmark::Counter::kInvert);
}

// Each iteration builds its runtime untimed; the previous one is torn down untimed too.
template <class Work> void Measure(benchmark::State& state, bool withFamily, Work work) {
    std::unique_ptr<Runtime> runtime;
    for (auto _ : state) {
        state.PauseTiming();
        runtime.reset();
        runtime = std::make_unique<Runtime>();
        SceneObject* parent = nullptr;
        if (withFamily)
            parent = &MakeFamily(*runtime, state.range(0));
        else
            for (std::int64_t i = 0; i < state.range(0); ++i) runtime->CreateObject("object").AddComponent<Script>();
        runtime->Frame(1.0 / 60);
        state.ResumeTiming();
        work(runtime, parent);
    }
    runtime.reset(); // after the loop: not timed
    Report(state);
}

void BM_DestroyImmediateParent(benchmark::State& state) {
    Measure(state, true, [](std::unique_ptr<Runtime>& runtime, SceneObject* parent) { runtime->DestroyImmediate(parent); });
}

void BM_DestroyParentAtFrameEnd(benchmark::State& state) {
    Measure(state, true, [](std::unique_ptr<Runtime>& runtime, SceneObject* parent) {
        runtime->Destroy(parent);
        runtime->Frame(1.0 / 60);
    });
}

void BM_ShutdownWithChildren(benchmark::State& state) {
    Measure(state, true, [](std::unique_ptr<Runtime>& runtime, SceneObject*) { runtime.reset(); });
}

void BM_UnloadSceneWithTopLevelObjects(benchmark::State& state) {
    std::unique_ptr<Runtime> runtime;
    for (auto _ : state) {
        state.PauseTiming();
        runtime.reset();
        runtime = std::make_unique<Runtime>();
        const int scene = runtime->Scenes().CreateScene("crowd");
        for (std::int64_t i = 0; i < state.range(0); ++i)
            runtime->CreateObjectInScene("object", scene).AddComponent<Script>();
        runtime->Frame(1.0 / 60);
        state.ResumeTiming();
        runtime->Scenes().UnloadSceneAsync(scene);
        runtime->Frame(1.0 / 60);
    }
    runtime.reset(); // after the loop: not timed
    Report(state);
}

void BM_ShutdownWithTopLevelObjects(benchmark::State& state) {
    Measure(state, false, [](std::unique_ptr<Runtime>& runtime, SceneObject*) { runtime.reset(); });
}

#define LURCH_TEARDOWN_SIZES ->Arg(10'000)->Arg(50'000)->Arg(200'000)->Unit(benchmark::kMillisecond)->Complexity()
BENCHMARK(BM_DestroyImmediateParent) LURCH_TEARDOWN_SIZES;
BENCHMARK(BM_DestroyParentAtFrameEnd) LURCH_TEARDOWN_SIZES;
BENCHMARK(BM_ShutdownWithChildren) LURCH_TEARDOWN_SIZES;
BENCHMARK(BM_ShutdownWithTopLevelObjects) LURCH_TEARDOWN_SIZES;
BENCHMARK(BM_UnloadSceneWithTopLevelObjects) LURCH_TEARDOWN_SIZES;

} // namespace
} // namespace lurch::engine::core
