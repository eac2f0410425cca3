// Navigation on a 300 m x 20 m street with parked cars, bins and posts: mesh build time, and
// the cost of the two queries the game makes every frame (nearest point within 35 m, path).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshObstacle.h"
#include "engine/navigation/NavMeshSource.h"

using namespace lurch::engine::core;
using namespace lurch::engine::navigation;

namespace {

constexpr float LENGTH = 300;
constexpr float HALF_WIDTH = 10;

// Turns the box about Y only, so it stays upright. The centers passed in are at half the box
// height, which puts the bottom at y = 0.
void Box(Runtime& runtime, Vec3 center, Vec3 size, float yaw) {
    SceneObject& o = runtime.CreateObject("Obstacle");
    o.GetTransform().SetPosition(center);
    o.GetTransform().SetEulerAngles(Vec3(0, yaw, 0));
    o.AddComponent<NavMeshObstacle>().size = size;
}

struct Street {
    Runtime runtime;
    std::vector<Vec3> points;               // for nearest-point queries, on and off the street
    std::vector<std::pair<Vec3, Vec3>> far; // ends near the two ends of the street
    std::vector<std::pair<Vec3, Vec3>> near; // 10 to 40 m apart

    // Adds the walkable sources first, then the obstacles and the query points, and builds the
    // mesh last, when everything it has to take in exists. The floor's center at -0.25 with a
    // thickness of 0.5 puts its top at y = 0.
    Street() {
        SceneObject& floor = runtime.CreateObject("Street");
        floor.GetTransform().SetPosition(Vec3(LENGTH / 2, -0.25f, 0));
        floor.AddComponent<NavMeshSource>().size = Vec3(LENGTH, 0.5f, 2 * HALF_WIDTH);
        // Sidewalk kerbs along both sides, a step the agent climbs.
        for (float side : {-1.0f, 1.0f}) {
            // The center at 8.5 m with a width of 3 covers 7 to 10 m from the middle line, and the
            // top lies at 0.15.
            SceneObject& kerb = runtime.CreateObject("Sidewalk");
            kerb.GetTransform().SetPosition(Vec3(LENGTH / 2, 0.075f, side * (HALF_WIDTH - 1.5f)));
            kerb.AddComponent<NavMeshSource>().size = Vec3(LENGTH, 0.15f, 3);
        }
        // The fixed seed repeats the layout from run to run. Obstacles and query points draw from
        // the same sequence, so an added or removed draw changes everything after it and makes
        // timings incomparable with earlier ones.
        Random random(7);
        // x runs 8, 20, ... 284, which is 24 rounds of three boxes, 72 obstacles in all.
        for (float x = 8; x < LENGTH - 8; x += 12) {
            const float side = random.Side() ? 1.0f : -1.0f;
            Box(runtime, Vec3(x, 0.9f, side * random.Range(4.0f, 6.0f)), Vec3(4.5f, 1.8f, 1.9f), random.Range(-8.0f, 8.0f));
            Box(runtime, Vec3(x + 6, 0.5f, -side * random.Range(7.0f, 9.0f)), Vec3(0.8f, 1.0f, 0.8f), random.Range(0.0f, 90.0f));
            Box(runtime, Vec3(x + 3, 1.5f, random.Range(-2.0f, 2.0f)), Vec3(0.3f, 3.0f, 0.3f), 0);
        }
        for (int i = 0; i < 256; ++i) {
            // The street covers x from 0 to 300 and z from -10 to 10, so some of these points lie
            // up to 5 m outside it.
            points.emplace_back(random.Range(-5.0f, LENGTH + 5), random.Range(0.0f, 2.0f), random.Range(-15.0f, 15.0f));
            far.emplace_back(Vec3(random.Range(1.0f, 6.0f), 0, random.Range(-9.0f, 9.0f)),
                             Vec3(random.Range(LENGTH - 6, LENGTH - 1), 0, random.Range(-9.0f, 9.0f)));
            // Starting at 255 at most and going up to 40 m further keeps the far end at 295 or
            // less, still on the street.
            const float x = random.Range(5.0f, LENGTH - 45);
            near.emplace_back(Vec3(x, 0, random.Range(-9.0f, 9.0f)), Vec3(x + random.Range(10.0f, 40.0f), 0, random.Range(-9.0f, 9.0f)));
        }
        (void)NavMesh::Build();
    }
};

Street& World() {
    static Street street;
    return street;
}

void BM_Build(benchmark::State& state) {
    // Called for its effect: the street and its first build are done before timing starts.
    World();
    for (auto _ : state) {
        NavMeshBuildResult result = NavMesh::Build();
        benchmark::DoNotOptimize(result.polygonCount);
        if (!result.ok) state.SkipWithError(result.error.c_str());
    }
    state.counters["polygons"] = NavMesh::PolygonCount();
}

void SampleBench(benchmark::State& state, float maxDistance) {
    Street& street = World();
    size_t i = 0, hits = 0;
    NavMeshHit hit;
    for (auto _ : state) {
        // Cycles through the points, so the time is an average over the mix, and the bool result
        // adds up to the number of hits.
        hits += NavMesh::SamplePosition(street.points[i++ % street.points.size()], maxDistance, &hit);
        benchmark::DoNotOptimize(hit);
    }
    state.counters["hitRate"] = double(hits) / double(state.iterations());
}

// Times the queries first, then walks every pair once more outside the timing, so the path figures
// don't depend on how many iterations the library chose.
void PathBench(benchmark::State& state, const std::vector<std::pair<Vec3, Vec3>>& pairs) {
    size_t i = 0;
    std::vector<Vec3> path;
    for (auto _ : state) {
        const auto& [from, to] = pairs[i++ % pairs.size()];
        benchmark::DoNotOptimize(NavMesh::CalculatePath(from, to, &path));
        benchmark::DoNotOptimize(path.data());
    }
    // What the paths are like: found share, corners, and length over the straight distance.
    double found = 0, corners = 0, stretch = 0;
    for (const auto& [from, to] : pairs) {
        // Pairs without a path count only against the found share and stay out of the corner and
        // stretch averages.
        if (!NavMesh::CalculatePath(from, to, &path)) continue;
        double length = 0;
        for (size_t k = 1; k < path.size(); ++k) length += glm::distance(path[k - 1], path[k]);
        found += 1;
        corners += double(path.size());
        // A path of 330 m between ends 300 m apart adds 1.1.
        stretch += length / glm::distance(from, to);
    }
    state.counters["found"] = found / double(pairs.size());
    // With no path found the sums are zero, and dividing by 1 reports 0 instead of NaN.
    state.counters["corners"] = corners / std::max(found, 1.0);
    state.counters["stretch"] = stretch / std::max(found, 1.0);
}

void BM_SamplePosition35(benchmark::State& state) { SampleBench(state, 35); }
// A point at z = 15 is 5 m past the street's edge, out of reach here but not at 35 m, so the hit
// rate is part of reading the two times.
void BM_SamplePosition2(benchmark::State& state) { SampleBench(state, 2); }
void BM_PathAlongTheStreet(benchmark::State& state) { PathBench(state, World().far); }
void BM_PathShort(benchmark::State& state) { PathBench(state, World().near); }

} // namespace

BENCHMARK(BM_Build)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_SamplePosition35)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_SamplePosition2)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_PathAlongTheStreet)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_PathShort)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
