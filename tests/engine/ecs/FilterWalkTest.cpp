/*
 * Checks what may change while a filter is being walked. Walk and Lock both hold the filter locked
 * until the returned object goes out of scope, which is why many tests use inner braces. During
 * that time the filter keeps its entities, count and records as they were, while the world itself
 * already shows the changes. Membership is brought up to date when the filter's own last lock
 * ends; deleted records are destroyed, and slots reused, once no walk is open.
 */
#include "engine/ecs/World.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <vector>

namespace lurch::engine::ecs {
namespace {

struct A {
    int value;
};
struct B {
    int value;
};
struct Bag {
    std::vector<int> items;
};

template <class F> std::set<Entity> Members(const F& filter) {
    std::set<Entity> out;
    for (std::size_t i = 0; i < filter.Count(); ++i) out.insert(filter.GetEntity(i));
    return out;
}

// The test framework builds a new fixture for each test, so each starts with an empty world and no
// filters.
class FilterWalkTest : public ::testing::Test {
protected:
    // n entities with A = index and B = 100 + index.
    std::vector<Entity> MakePairs(int n) {
        std::vector<Entity> es;
        for (int i = 0; i < n; ++i) {
            Entity e = world.NewEntity();
            // The fixed distance of 100 between B and A lets a test detect records paired with the
            // wrong entity.
            world.Get<A>(e).value = i;
            world.Get<B>(e).value = 100 + i;
            es.push_back(e);
        }
        return es;
    }
    World world;
};

TEST_F(FilterWalkTest, EntitiesThatQualifyDuringAWalkJoinWhenItEnds) {
    auto& filter = world.GetFilter<Inc<A, B>>();
    std::vector<Entity> before = MakePairs(4);
    std::vector<Entity> visited;
    std::vector<Entity> joined;
    {
        // The named walk object keeps the lock past the loop, up to the closing brace.
        auto walk = filter.Walk();
        EXPECT_TRUE(filter.IsLocked());
        for (std::size_t i : walk) {
            visited.push_back(filter.GetEntity(i));
            Entity e = world.NewEntity();
            world.Get<A>(e);
            world.Get<B>(e);
            joined.push_back(e);
            // If new entities joined at once, each visit would add another and the loop would not
            // end.
            EXPECT_EQ(filter.Count(), 4u);
        }
    }
    EXPECT_FALSE(filter.IsLocked());
    EXPECT_EQ(std::set<Entity>(visited.begin(), visited.end()), std::set<Entity>(before.begin(), before.end()));
    std::set<Entity> all(before.begin(), before.end());
    all.insert(joined.begin(), joined.end());
    // Four visits created four entities, so the filter ends with eight members.
    EXPECT_EQ(Members(filter), all);
}

TEST_F(FilterWalkTest, DeletedRecordsStayReachableAtTheirIndexUntilTheWalkEnds) {
    auto& filter = world.GetFilter<Inc<A, B>>();
    std::vector<Entity> es = MakePairs(6);
    {
        // Lock only freezes the filter; the index loop is written by hand and depends on Count
        // staying at 6.
        auto lock = filter.Lock();
        ASSERT_EQ(filter.Count(), 6u);
        for (std::size_t i = 0; i < filter.Count(); ++i) {
            // Delete the records of this entity and of the next one, before the walk reaches it.
            Entity e = filter.GetEntity(i);
            // From index 1 on, this A was already deleted by the previous pass, yet it must still
            // be readable.
            int a = filter.Get1(i).value;
            EXPECT_EQ(filter.Get2(i).value, 100 + a) << "a deleted record keeps its last value";
            world.Delete<B>(e);
            // The count includes entities that no longer qualify, so the next index is valid even
            // after its records are gone.
            if (i + 1 < filter.Count()) world.Delete<A>(filter.GetEntity(i + 1));
            EXPECT_FALSE(world.Has<B>(e));
            // A fresh record takes a new slot and does not overwrite the one still walked.
            Entity other = world.NewEntity();
            world.Get<B>(other).value = -1;
            EXPECT_EQ(filter.Get2(i).value, 100 + a);
            filter.Get2(i).value = 999;  // lost when the walk ends
        }
    }
    // Each entity lost its B, and the ones created in the loop have no A, so nothing qualifies.
    EXPECT_TRUE(filter.IsEmpty());
    for (Entity e : es) EXPECT_FALSE(world.Has<B>(e));
}

TEST_F(FilterWalkTest, RecordDeletedAndAddedAgainDuringAWalk) {
    auto& filter = world.GetFilter<Inc<Bag>>();
    Entity e = world.NewEntity();
    world.Get<Bag>(e).items = {1, 2, 3};
    {
        auto lock = filter.Lock();
        world.Delete<Bag>(e);
        // The old record still occupies its place for the walk, so this has to be a separate one,
        // starting empty.
        Bag& fresh = world.Get<Bag>(e);
        EXPECT_TRUE(fresh.items.empty()) << "Get after Delete adds a new zero record";
        fresh.items = {7};
        EXPECT_EQ(filter.Get1(0).items, (std::vector<int>{1, 2, 3})) << "the walk keeps the record it began with";
    }
    // Leaving and rejoining within one walk must end as a single entry, neither lost nor doubled.
    ASSERT_EQ(filter.Count(), 1u);
    EXPECT_EQ(&filter.Get1(0), &world.Get<Bag>(e)) << "after the walk the filter reaches the new record";
    EXPECT_EQ(filter.Get1(0).items, (std::vector<int>{7}));
}

TEST_F(FilterWalkTest, RecordDeletedDuringAWalkIsDestroyedWhenTheLastWalkEnds) {
    struct Holder {
        std::shared_ptr<int> handle;
    };
    auto token = std::make_shared<int>(0);
    auto& outer = world.GetFilter<Inc<A>>();
    auto& holders = world.GetFilter<Inc<Holder>>();
    Entity e = world.NewEntity();
    world.Get<A>(e);
    // The record keeps a copy of the shared pointer, so the use count is 2 for as long as the
    // record has not been destroyed.
    world.Get<Holder>(e).handle = token;
    {
        auto outerLock = outer.Lock();
        {
            auto lock = holders.Lock();
            world.Delete<Holder>(e);
            EXPECT_EQ(token.use_count(), 2) << "still reachable by the walk";
        }
        // The two effects end at different times: membership follows this filter's own lock, while
        // destroying the record waits for the outer lock on another filter.
        EXPECT_TRUE(holders.IsEmpty());
        EXPECT_EQ(token.use_count(), 2) << "another walk is still open";
    }
    EXPECT_EQ(token.use_count(), 1);
}

TEST_F(FilterWalkTest, EntitiesDestroyedDuringAWalk) {
    auto& filter = world.GetFilter<Inc<A, B>>();
    // This filter is never locked, so it shows the immediate effect of the same destroy calls.
    auto& onlyA = world.GetFilter<Inc<A>>();
    std::vector<Entity> es = MakePairs(5);
    std::vector<Entity> madeDuring;
    {
        auto walk = filter.Walk();
        // Destroy all five at the first index, then walk them anyway.
        for (Entity e : es) world.DestroyEntity(e);
        EXPECT_TRUE(onlyA.IsEmpty()) << "a filter not being walked changes at once";
        for (std::size_t i : walk) {
            Entity e = filter.GetEntity(i);
            EXPECT_FALSE(world.IsAlive(e));
            // The world denies the record while the filter still reaches it by index, as the next
            // check shows.
            EXPECT_FALSE(world.Has<A>(e));
            EXPECT_EQ(filter.Get2(i).value, 100 + filter.Get1(i).value);
            // Created while five slots have just been vacated, to show that none of them is handed
            // out yet.
            madeDuring.push_back(world.NewEntity());
        }
    }
    EXPECT_TRUE(filter.IsEmpty());
    for (Entity n : madeDuring) {
        for (Entity e : es) EXPECT_NE(n.index, e.index) << "slots are not recycled while a walk may hold them";
    }
    // Afterwards the slots come back, with new generations.
    Entity recycled = world.NewEntity();
    bool reusesOne = false;
    // Matching index with a different generation means that a slot was reused without bringing an
    // old handle back to life.
    for (Entity e : es) reusesOne |= recycled.index == e.index && recycled.generation != e.generation;
    EXPECT_TRUE(reusesOne);
}

TEST_F(FilterWalkTest, NestedWalksOfTwoFiltersEachApplyWhenTheirOwnWalkEnds) {
    auto& outer = world.GetFilter<Inc<A>>();
    auto& inner = world.GetFilter<Inc<B>>();
    MakePairs(2);
    Entity late;
    {
        auto outerWalk = outer.Walk();
        {
            auto innerWalk = inner.Walk();
            // Made to qualify for both filters, so that it shows when each one takes in its
            // changes.
            late = world.NewEntity();
            world.Get<A>(late);
            world.Get<B>(late);
            // The inner walk is over B, so this removal concerns the outer filter alone and must
            // wait for it.
            world.Delete<A>(outer.GetEntity(0));
            EXPECT_EQ(outer.Count(), 2u);
            EXPECT_EQ(inner.Count(), 2u);
        }
        EXPECT_EQ(inner.Count(), 3u) << "inner walk ended";
        EXPECT_EQ(outer.Count(), 2u) << "outer walk still open";
        // A new A must not take the slot the open outer walk still reaches.
        world.Get<A>(world.NewEntity()).value = 77;
        // Were the slot reused early, this would read the 77 just written.
        EXPECT_EQ(outer.Get1(0).value, 0) << "the deleted A is still reachable";
    }
    // Two at the start, less the one whose A was deleted, plus late and the entity holding 77.
    EXPECT_EQ(outer.Count(), 3u);
    EXPECT_TRUE(Members(outer).count(late));
}

TEST_F(FilterWalkTest, SameFilterNestedAppliesWhenTheOutermostWalkEnds) {
    auto& filter = world.GetFilter<Inc<A, B>>();
    std::vector<Entity> es = MakePairs(3);
    int innerVisits = 0;
    // The temporary walk lives as long as its loop, so the lock is released when the loop ends.
    for (std::size_t i : filter.Walk()) {
        for (std::size_t j : filter.Walk()) {
            ++innerVisits;
            // Entity 2 stops qualifying on the very first visit but is still visited by both
            // loops.
            if (i == 0 && j == 0) world.Delete<A>(filter.GetEntity(2));
            if (i == 1 && j == 2) world.Get<A>(world.NewEntity());  // no B: never joins
        }
        EXPECT_EQ(filter.Count(), 3u) << "inner walk ended, outer still open";
        EXPECT_TRUE(filter.IsLocked());
    }
    // Three outer times three inner visits: the removal must not shorten any pass.
    EXPECT_EQ(innerVisits, 9);
    EXPECT_FALSE(filter.IsLocked());
    // Entity 2 has left, and the entity that was given only an A did not join.
    EXPECT_EQ(filter.Count(), 2u);
}

TEST_F(FilterWalkTest, OneFrameRemovalInsideAWalk) {
    auto& filter = world.GetFilter<Inc<A, Bag>>();
    for (int i = 0; i < 4; ++i) {
        Entity e = world.NewEntity();
        world.Get<A>(e).value = i;
        world.Get<Bag>(e).items.assign(3, i);
    }
    for (std::size_t i : filter.Walk()) {
        // All Bag records go at the first index, so later indexes read only deleted records. At A
        // = 2 the items must still be three 2s.
        if (i == 0) world.DeleteAll<Bag>();
        EXPECT_EQ(filter.Get2(i).items, std::vector<int>(3, filter.Get1(i).value));
    }
    EXPECT_TRUE(filter.IsEmpty());
    // Once the walk is over, no deleted record may remain in the count.
    EXPECT_EQ(world.Count<Bag>(), 0u);
}

} // namespace
} // namespace lurch::engine::ecs
