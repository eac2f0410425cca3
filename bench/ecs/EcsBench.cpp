// Walks of a million entities through filters, and one-frame record churn. Each case reports
// items_per_second over entities walked and "per_entity", its inverse.
#include "engine/ecs/World.h"

#include <benchmark/benchmark.h>

#include <cstddef>
#include <vector>

namespace lurch::engine::ecs {
namespace {

constexpr std::size_t ENTITIES = 1'000'000;

struct Position {
    float x, y;
};
struct Velocity {
    float x, y;
};
struct Scale {
    float factor;
};
struct Frozen {};
struct Hit {};

// Must run after the timing loop, when state.iterations() holds the final count. The total goes to
// SetItemsProcessed, while the counter takes the work of one iteration and lets the library scale
// it by iterations, divide by time and invert. With 1,000,000 entities and 2 ms an iteration, that
// gives 500 million items per second and 2 ns per entity.
void Report(benchmark::State& state, std::size_t perIteration) {
    state.SetItemsProcessed(std::int64_t(state.iterations()) * std::int64_t(perIteration));
    state.counters["per_entity"] = benchmark::Counter(double(perIteration),
                                                      benchmark::Counter::kIsIterationInvariantRate |
                                                          benchmark::Counter::kInvert);
}

// Every entity has Position, Velocity and Scale; every tenth is also Frozen.
class Populated {
public:
    Populated() {
        entities.reserve(ENTITIES);
        for (std::size_t i = 0; i < ENTITIES; ++i) {
            Entity e = world.NewEntity();
            world.Replace(e, Position{float(i), 0.0f});
            world.Replace(e, Velocity{1.0f, 0.5f});
            world.Replace(e, Scale{0.5f});
            // Get is called for its effect of putting the tag on the entity; the result is
            // dropped. i = 0, 10, ... 999,990 makes 100,000 Frozen entities.
            if (i % 10 == 0) world.Get<Frozen>(e);
            entities.push_back(e);
        }
    }
    World world;
    std::vector<Entity> entities;
};

// Built at the first call and kept until the process exits, so the cases that use it work on one
// world and positions moved by one walk are the next one's input. Call it before the timing loop,
// or the first case pays for making a million entities.
Populated& Shared() {
    static Populated populated;
    return populated;
}

void BM_Walk1(benchmark::State& state) {
    auto& filter = Shared().world.GetFilter<Inc<Position>>();
    for (auto _ : state) {
        for (std::size_t i : filter.Walk()) {
            Position& p = filter.Get1(i);
            p.x += p.y;
        }
        // Makes the compiler treat the written positions as observed, so it can't drop the stores
        // or merge work across iterations.
        benchmark::ClobberMemory();
    }
    Report(state, filter.Count());
}

void BM_Walk2(benchmark::State& state) {
    auto& filter = Shared().world.GetFilter<Inc<Position, Velocity>>();
    for (auto _ : state) {
        for (std::size_t i : filter.Walk()) {
            // The number in Get1, Get2 and Get3 is the place of the type in the Inc list, so
            // reordering that list means changing these calls too.
            const Velocity& v = filter.Get2(i);
            Position& p = filter.Get1(i);
            p.x += v.x;
            p.y += v.y;
        }
        benchmark::ClobberMemory();
    }
    Report(state, filter.Count());
}

// The same walk written as a plain index loop under a lock guard.
void BM_Walk2IndexLoop(benchmark::State& state) {
    auto& filter = Shared().world.GetFilter<Inc<Position, Velocity>>();
    for (auto _ : state) {
        // Taken anew in each iteration and released at its end, so the cost of locking is part of
        // the measured time.
        auto lock = filter.Lock();
        for (std::size_t i = 0; i < filter.Count(); ++i) {
            const Velocity& v = filter.Get2(i);
            Position& p = filter.Get1(i);
            p.x += v.x;
            p.y += v.y;
        }
        benchmark::ClobberMemory();
    }
    Report(state, filter.Count());
}

void BM_Walk3(benchmark::State& state) {
    auto& filter = Shared().world.GetFilter<Inc<Position, Velocity, Scale>>();
    for (auto _ : state) {
        for (std::size_t i : filter.Walk()) {
            const Velocity& v = filter.Get2(i);
            float s = filter.Get3(i).factor;
            Position& p = filter.Get1(i);
            p.x += v.x * s;
            p.y += v.y * s;
        }
        benchmark::ClobberMemory();
    }
    Report(state, filter.Count());
}

void BM_Walk2Exclude(benchmark::State& state) {
    // Leaves 900,000 of the million entities. The report below uses the filter's own count, so
    // per_entity is the cost of an entity visited and not of one skipped.
    auto& filter = Shared().world.GetFilter<Inc<Position, Velocity>, Exc<Frozen>>();
    for (auto _ : state) {
        for (std::size_t i : filter.Walk()) {
            const Velocity& v = filter.Get2(i);
            Position& p = filter.Get1(i);
            p.x += v.x;
            p.y += v.y;
        }
        benchmark::ClobberMemory();
    }
    Report(state, filter.Count());
}

// The floor: the same work on two plain arrays.
void BM_PlainArrays(benchmark::State& state) {
    std::vector<Position> positions(ENTITIES, Position{1.0f, 0.0f});
    std::vector<Velocity> velocities(ENTITIES, Velocity{1.0f, 0.5f});
    for (auto _ : state) {
        for (std::size_t i = 0; i < ENTITIES; ++i) {
            positions[i].x += velocities[i].x;
            positions[i].y += velocities[i].y;
        }
        benchmark::ClobberMemory();
    }
    Report(state, ENTITIES);
}

// A one-frame tag raised on every entity and cleared at its point, with a filter over it.
void BM_OneFrameChurn(benchmark::State& state) {
    Populated& shared = Shared();
    World& world = shared.world;
    // Requested before the loop so that the filter exists while tags come and go, and its upkeep
    // falls inside the timing.
    auto& hits = world.GetFilter<Inc<Position, Hit>>();
    for (auto _ : state) {
        for (Entity e : shared.entities) world.Get<Hit>(e);
        // Clears the tags within the timed iteration, so the next one raises them afresh instead
        // of finding them already there.
        world.DeleteAll<Hit>();
    }
    benchmark::DoNotOptimize(hits.Count());
    Report(state, ENTITIES);
}

// The same, raised from inside a walk, so the filter takes the changes when the walk ends.
void BM_OneFrameChurnInWalk(benchmark::State& state) {
    World& world = Shared().world;
    auto& bodies = world.GetFilter<Inc<Position, Velocity>>();
    auto& hits = world.GetFilter<Inc<Position, Hit>>();
    for (auto _ : state) {
        // Hit is not among the types that bodies selects on, so raising it does not change the set
        // being walked. The walk ends with this statement, which lets the pending changes reach
        // the filter before DeleteAll runs.
        for (std::size_t i : bodies.Walk()) world.Get<Hit>(bodies.GetEntity(i));
        world.DeleteAll<Hit>();
    }
    benchmark::DoNotOptimize(hits.Count());
    Report(state, bodies.Count());
}

BENCHMARK(BM_Walk1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Walk2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Walk2IndexLoop)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Walk3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Walk2Exclude)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainArrays)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OneFrameChurn)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OneFrameChurnInWalk)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace lurch::engine::ecs
