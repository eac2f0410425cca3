// What a tune costs to make: the whole score rendered into its loop, as on its first use.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/audio/Music.h"

namespace {

void MakeTune(benchmark::State& state, const std::string& name) {
    size_t bytes = 0;
    for (auto _ : state) {
        auto clip = lurch::engine::audio::Music::Make(name);
        bytes = clip->Samples().size() * sizeof(float);
        benchmark::DoNotOptimize(clip);
    }
    state.counters["MB kept"] = double(bytes) / (1024.0 * 1024.0);
}

BENCHMARK_CAPTURE(MakeTune, saloon, std::string("synth:tune-saloon"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(MakeTune, oompah, std::string("synth:tune-oompah"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(MakeTune, shanty, std::string("synth:tune-shanty"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(MakeTune, swing, std::string("synth:tune-swing"))->Unit(benchmark::kMillisecond);

} // namespace
