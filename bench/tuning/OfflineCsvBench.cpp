// Reading an offline settings file of N rows, each with its own key (every row is checked
// against the keys before it), and of N rows that all repeat one key (a warning each, with
// the log kept quiet). The time per row should stay flat from 1k to 100k rows.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/Log.h"
#include "game/tuning/OfflineRemoteSettings.h"

namespace lurch::game::tuning {
namespace {

std::string MakeFile(std::int64_t rows, bool repeated) {
    std::string text;
    for (std::int64_t i = 0; i < rows; ++i)
        text += (repeated ? std::string("man_speed_walk") : "key_" + std::to_string(i)) + ",float,1.5\n";
    return text;
}

void Measure(benchmark::State& state, bool repeated) {
    const std::string text = MakeFile(state.range(0), repeated);
    engine::core::LogCapture quiet; // the repeated rows warn; the console would dominate
    for (auto _ : state) {
        benchmark::DoNotOptimize(OfflineRemoteSettings::ParseCSV(text, "bench.csv"));
        state.PauseTiming();
        quiet.Clear();
        state.ResumeTiming();
    }
    state.SetComplexityN(state.range(0));
    state.counters["per_row"] = benchmark::Counter(double(state.range(0)),
                                                   benchmark::Counter::kIsIterationInvariantRate |
                                                       benchmark::Counter::kInvert);
}

void BM_DistinctKeys(benchmark::State& state) { Measure(state, false); }
void BM_OneRepeatedKey(benchmark::State& state) { Measure(state, true); }

BENCHMARK(BM_DistinctKeys)->RangeMultiplier(10)->Range(1000, 100000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_OneRepeatedKey)->RangeMultiplier(10)->Range(1000, 100000)->Unit(benchmark::kMillisecond)->Complexity();

} // namespace
} // namespace lurch::game::tuning
