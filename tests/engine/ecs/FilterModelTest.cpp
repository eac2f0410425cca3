// Random adds, deletes, destroys and nested walks, checked after every step against a plain
// model of which entity holds which record.
#include "engine/ecs/World.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <vector>

namespace lurch::engine::ecs {
namespace {

// Each K makes a separate record type. The owner and serial stored inside let a check tell whose
// record it is and which write produced it.
template <int K> struct Rec {
    Entity owner;
    std::uint64_t serial;
    std::vector<int> payload;  // serial % 5 items, so a destroyed or stray value shows
};

using Serials = std::array<std::uint64_t, 3>;  // 0 = no record of that kind

// One filter position as read at one moment. The vectors run in parallel, with one item per
// included record in the order of the filter's Inc list.
struct Entry {
    Entity entity;
    std::vector<const void*> addresses;
    std::vector<Entity> owners;
    std::vector<int> kinds;
    std::vector<std::uint64_t> serials;
    std::vector<bool> payloadOk;
};

// Hides the concrete filter type so that filters with different terms can sit in one vector. The
// depth counts the harness's open locks on this filter, and the snapshot is what it listed just
// before the first of them.
struct Probe {
    FilterBase* filter;
    std::function<bool(const Serials&)> wants;
    std::function<std::vector<Entry>()> read;
    int depth = 0;
    std::vector<Entry> snapshot;
};

template <int K> void ReadRecord(Entry& entry, const Rec<K>& r) {
    entry.addresses.push_back(&r);
    entry.owners.push_back(r.owner);
    entry.kinds.push_back(K);
    entry.serials.push_back(r.serial);
    // Serial 7 must have 2 items, both equal to K. A serial divisible by 5 has an empty payload,
    // so front and back must not be touched then.
    entry.payloadOk.push_back(r.payload.size() == r.serial % 5 &&
                              (r.payload.empty() || (r.payload.front() == K && r.payload.back() == K)));
}

// F is given as decltype of a reference, and F& collapses to that same reference. The reader
// refers to the filter instead of copying it, so the world that owns the filter must outlive the
// probe.
template <class F, int... K> Probe MakeProbe(F& filter, std::function<bool(const Serials&)> wants) {
    Probe probe{&filter, std::move(wants), nullptr, 0, {}};
    probe.read = [&filter] {
        std::vector<Entry> out;
        for (std::size_t i = 0; i < filter.Count(); ++i) {
            Entry entry{filter.GetEntity(i), {}, {}, {}, {}, {}};
            (ReadRecord<K>(entry, filter.template Get<Rec<K>>(i)), ...);
            out.push_back(std::move(entry));
        }
        return out;
    };
    return probe;
}

class Harness {
public:
    explicit Harness(unsigned seed) : rng(seed) {
        // The filters are made while the world is empty, so their contents come entirely from
        // later updates and not from a first scan.
        auto& f0 = world.GetFilter<Inc<Rec<0>>>();
        auto& f1 = world.GetFilter<Inc<Rec<0>, Rec<1>>>();
        auto& f2 = world.GetFilter<Inc<Rec<0>, Rec<1>>, Exc<Rec<2>>>();
        // The types are listed in reverse, so records reached by type must not depend on the order
        // of the kinds.
        auto& f3 = world.GetFilter<Inc<Rec<2>, Rec<1>, Rec<0>>>();
        auto& f4 = world.GetFilter<Inc<Rec<1>>, Exc<Rec<0>>>();
        // Each predicate restates the Inc and Exc terms by hand and must be changed together with
        // them. The numbers after decltype must match the Inc order.
        probes.push_back(MakeProbe<decltype(f0), 0>(f0, [](const Serials& s) { return s[0] != 0; }));
        probes.push_back(MakeProbe<decltype(f1), 0, 1>(f1, [](const Serials& s) { return s[0] && s[1]; }));
        probes.push_back(
            MakeProbe<decltype(f2), 0, 1>(f2, [](const Serials& s) { return s[0] && s[1] && !s[2]; }));
        probes.push_back(MakeProbe<decltype(f3), 2, 1, 0>(f3, [](const Serials& s) { return s[0] && s[1] && s[2]; }));
        probes.push_back(MakeProbe<decltype(f4), 1>(f4, [](const Serials& s) { return s[1] && !s[0]; }));
    }

    // Out of 100, 12 create, 8 destroy, 30 add, 20 delete, 3 delete a whole kind, 13 open a walk
    // and 14 close one. An empty model forces a create, because AnyEntity needs something to
    // choose from.
    void Step() {
        int op = Pick(100);
        if (op < 12 || model.empty()) {
            model[world.NewEntity()] = Serials{};
        } else if (op < 20) {
            Entity e = AnyEntity();
            world.DestroyEntity(e);
            // Erasing a handle that is already dead returns 0, so the dead list holds no
            // duplicates.
            if (model.erase(e) == 1) dead.push_back(e);
        } else if (op < 50) {
            Add(Pick(3), AnyEntity());
        } else if (op < 70) {
            Delete(Pick(3), AnyEntity());
        } else if (op < 73) {
            DeleteAll(Pick(3));
        } else if (op < 86) {
            // At most four locks are open across all filters. The same filter may be picked again,
            // which gives nested walks of one filter.
            if (locks.size() < 4) Open(std::size_t(Pick(int(probes.size()))));
        } else if (!locks.empty()) {
            Close();
        }
    }

    void CloseAll() {
        while (!locks.empty()) Close();
    }

    // An ASSERT leaves only this function, so the caller has to look for a fatal failure itself.
    void Check() {
        for (auto& [e, serials] : model) {
            ASSERT_TRUE(world.IsAlive(e));
            ASSERT_EQ(world.Has<Rec<0>>(e), serials[0] != 0);
            ASSERT_EQ(world.Has<Rec<1>>(e), serials[1] != 0);
            ASSERT_EQ(world.Has<Rec<2>>(e), serials[2] != 0);
        }
        ASSERT_EQ(world.EntityCount(), model.size());
        for (std::size_t p = 0; p < probes.size(); ++p) {
            SCOPED_TRACE("filter " + std::to_string(p));
            Probe& probe = probes[p];
            std::vector<Entry> now = probe.read();
            for (const Entry& entry : now) {
                for (std::size_t k = 0; k < entry.owners.size(); ++k) {
                    // This holds for locked filters too: a record deleted during a walk must keep
                    // its contents until the walk ends.
                    ASSERT_EQ(entry.owners[k], entry.entity) << "a record of another entity, or a stray slot";
                    ASSERT_TRUE(entry.payloadOk[k]);
                }
            }
            ASSERT_EQ(probe.filter->IsLocked(), probe.depth > 0);
            if (probe.depth > 0) {
                ASSERT_EQ(now.size(), probe.snapshot.size()) << "membership changed during a walk";
                for (std::size_t i = 0; i < now.size(); ++i) {
                    ASSERT_EQ(now[i].entity, probe.snapshot[i].entity);
                    // Serials are not compared here, because a live record may be assigned a new
                    // value in place while its address stays the same.
                    ASSERT_EQ(now[i].addresses, probe.snapshot[i].addresses);
                }
                // A locked filter is meant to lag behind the model, so comparing the two has to
                // wait until its last lock is gone.
                continue;
            }
            std::set<Entity> expected;
            for (auto& [e, serials] : model) {
                if (probe.wants(serials)) expected.insert(e);
            }
            std::set<Entity> actual;
            for (const Entry& entry : now) {
                actual.insert(entry.entity);
                // An entity missing from the model makes at() throw, so a destroyed entity left in
                // an unlocked filter fails the test.
                const Serials& serials = model.at(entry.entity);
                for (std::size_t k = 0; k < entry.kinds.size(); ++k) {
                    // The kind maps a position to its model slot: for the filter listing 2, 1, 0,
                    // the first record is compared with serials[2].
                    ASSERT_EQ(entry.serials[k], serials[std::size_t(entry.kinds[k])]);
                }
            }
            // The set drops repeats, so a smaller set means that the filter listed an entity more
            // than once.
            ASSERT_EQ(actual.size(), now.size()) << "an entity listed twice";
            ASSERT_EQ(actual, expected);
        }
    }

private:
    // Gives 0 to n - 1. The distribution includes both ends, so n must be at least 1.
    int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); }

    // Mostly a live entity; now and then a dead handle, which every operation must shrug off.
    Entity AnyEntity() {
        if (!dead.empty() && Pick(10) == 0) return dead[std::size_t(Pick(int(dead.size())))];
        auto it = model.begin();
        std::advance(it, Pick(int(model.size())));
        return it->first;
    }

    template <int K> void AddKind(Entity e) {
        // The counter is raised before use, so the first serial is 1 and 0 stays free to mean no
        // record.
        std::uint64_t serial = ++nextSerial;
        Rec<K> value{e, serial, std::vector<int>(serial % 5, K)};
        // Both ways of writing must add a missing record or overwrite an existing one, with the
        // same outcome in the model.
        if (Pick(2)) {
            world.Replace(e, std::move(value));
        } else {
            world.Get<Rec<K>>(e) = std::move(value);
        }
        model[e][K] = serial;
    }
    void Add(int kind, Entity e) {
        // Without this test, model[e] in AddKind would put a dead entity back into the model.
        if (!model.count(e)) return;
        if (kind == 0) AddKind<0>(e);
        if (kind == 1) AddKind<1>(e);
        if (kind == 2) AddKind<2>(e);
    }
    void Delete(int kind, Entity e) {
        if (kind == 0) world.Delete<Rec<0>>(e);
        if (kind == 1) world.Delete<Rec<1>>(e);
        if (kind == 2) world.Delete<Rec<2>>(e);
        // The world has been called even for a dead handle; the model is changed only if it knows
        // the entity, as indexing would insert it.
        if (model.count(e)) model[e][std::size_t(kind)] = 0;
    }
    void DeleteAll(int kind) {
        if (kind == 0) world.DeleteAll<Rec<0>>();
        if (kind == 1) world.DeleteAll<Rec<1>>();
        if (kind == 2) world.DeleteAll<Rec<2>>();
        for (auto& [e, serials] : model) serials[std::size_t(kind)] = 0;
    }
    void Open(std::size_t p) {
        // The snapshot is taken before the lock and only at depth 0, so a nested walk is still
        // measured against the outermost one.
        if (probes[p].depth++ == 0) probes[p].snapshot = probes[p].read();
        locks.emplace_back(p, std::make_unique<FilterLock>(*probes[p].filter));
    }
    void Close() {
        // The index must be read before pop_back, which destroys the lock and so ends that walk.
        probes[locks.back().first].depth--;
        locks.pop_back();
    }

    std::mt19937 rng;
    World world;
    std::vector<Probe> probes;
    // An ordered map gives AnyEntity the same sequence for the same handles, which keeps a seed
    // repeatable.
    std::map<Entity, Serials> model;
    std::vector<Entity> dead;
    // Declared after the world, so the locks are released before the world is destroyed, even when
    // a failed run leaves some open.
    std::vector<std::pair<std::size_t, std::unique_ptr<FilterLock>>> locks;
    std::uint64_t nextSerial = 0;

};

TEST(FilterModelTest, RandomChangesAndNestedWalksMatchTheModel) {
    for (unsigned seed = 1; seed <= 25; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        Harness harness(seed);
        // Checking after each step pins a mismatch to the operation that caused it, over 25 runs
        // of 2500 steps.
        for (int step = 0; step < 2500; ++step) {
            harness.Step();
            harness.Check();
            if (::testing::Test::HasFatalFailure()) return;
        }
        // With no locks left, the last check compares the full membership of all five filters with
        // the model.
        harness.CloseAll();
        harness.Check();
        if (::testing::Test::HasFatalFailure()) return;
    }
}

} // namespace
} // namespace lurch::engine::ecs
