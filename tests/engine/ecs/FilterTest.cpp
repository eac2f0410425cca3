/*
 * Checks which entities a filter lists and which records its indexes reach while no structural
 * change happens during a walk. World::GetFilter returns one shared filter per set of terms, and
 * that filter follows later record changes by itself. The tests change records through the world
 * and compare the filter's members with an expected set, or its record addresses with those from
 * World::Get.
 */
#include "engine/ecs/World.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace lurch::engine::ecs {
namespace {

struct A {
    int value;
};
struct B {
    int value;
};
struct C {
    int value;
};

// A set makes the comparison independent of the order in which the filter lists its entities.
template <class F> std::set<Entity> Members(const F& filter) {
    std::set<Entity> out;
    for (std::size_t i = 0; i < filter.Count(); ++i) out.insert(filter.GetEntity(i));
    return out;
}

TEST(FilterTest, MembershipFollowsIncludedAndExcludedTypes) {
    World world;
    // One entity per combination of A, B, C (bit 0 = A, 1 = B, 2 = C).
    std::vector<Entity> byMask;
    // The mask is also the position in byMask: mask 5 has A and C but no B.
    for (int mask = 0; mask < 8; ++mask) {
        Entity e = world.NewEntity();
        if (mask & 1) world.Get<A>(e);
        if (mask & 2) world.Get<B>(e);
        if (mask & 4) world.Get<C>(e);
        byMask.push_back(e);
    }
    auto expect = [&](std::set<int> masks) {
        std::set<Entity> out;
        for (int m : masks) out.insert(byMask[std::size_t(m)]);
        return out;
    };
    EXPECT_EQ(Members(world.GetFilter<Inc<A>>()), expect({1, 3, 5, 7}));
    EXPECT_EQ(Members(world.GetFilter<Inc<A, B>>()), expect({3, 7}));
    // The order of the included types changes the record positions, not the membership.
    EXPECT_EQ(Members(world.GetFilter<Inc<C, A, B>>()), expect({7}));
    // Mask 7 also has A and B but is kept out by its C.
    EXPECT_EQ(Members(world.GetFilter<Inc<A, B>, Exc<C>>()), expect({3}));
    EXPECT_EQ(Members(world.GetFilter<Inc<C>, Exc<A>>()), expect({4, 6}));
}

TEST(FilterTest, SameTermsGiveTheSameFilterObject) {
    World world;
    auto* first = &world.GetFilter<Inc<A, B>>();
    auto* again = &world.GetFilter<Inc<A, B>>();
    EXPECT_EQ(first, again);
    auto* excluding = &world.GetFilter<Inc<A, B>, Exc<C>>();
    // The two filters have different types, so their addresses can be compared only as void
    // pointers.
    EXPECT_NE(static_cast<void*>(first), static_cast<void*>(excluding));
    World other;
    auto* elsewhere = &other.GetFilter<Inc<A, B>>();
    EXPECT_NE(first, elsewhere) << "filters belong to their world";
}

TEST(FilterTest, KeepsUpWithRecordsAndEntitiesAsTheyChange) {
    World world;
    auto& filter = world.GetFilter<Inc<A, B>, Exc<C>>();
    Entity e = world.NewEntity();
    Entity f = world.NewEntity();
    world.Get<A>(e);
    // One of two required types is not enough.
    EXPECT_EQ(filter.Count(), 0u);
    world.Get<B>(e);
    EXPECT_EQ(Members(filter), (std::set<Entity>{e}));
    world.Get<A>(f);
    world.Get<B>(f);
    EXPECT_EQ(Members(filter), (std::set<Entity>{e, f}));
    // Gaining an excluded type removes the entity, and losing that type below brings it back.
    world.Get<C>(e);
    EXPECT_EQ(Members(filter), (std::set<Entity>{f}));
    world.Delete<C>(e);
    EXPECT_EQ(Members(filter), (std::set<Entity>{e, f}));
    world.Delete<A>(f);
    EXPECT_EQ(Members(filter), (std::set<Entity>{e}));
    world.DestroyEntity(e);
    EXPECT_TRUE(filter.IsEmpty());
}

TEST(FilterTest, EachIndexReachesTheRecordsOfItsEntity) {
    World world;
    for (int i = 0; i < 50; ++i) {
        Entity e = world.NewEntity();
        world.Get<A>(e).value = i;
        // B is missing on multiples of 3 and C exists on multiples of 5, so all three meet on 5,
        // 10, 20, 25, 35 and 40.
        if (i % 3) world.Get<B>(e).value = 100 + i;
        if (i % 5 == 0) world.Get<C>(e).value = 200 + i;
    }
    // Both filters must exist before the removals, or they would be built from the final state and
    // have no gaps to fill.
    auto& filter = world.GetFilter<Inc<A, B, C>>();
    auto& pair = world.GetFilter<Inc<B, A>>();
    // Removals from the middle move the last members into the gaps; records must follow.
    world.DestroyEntity(Entity{5, 1});
    // Handles can be written by hand here: in a fresh world entity i has index i and generation 1.
    // Entities 10, 25, 35 and 40 remain in the first filter.
    world.Delete<C>(Entity{20, 1});
    world.Delete<A>(Entity{1, 1});
    // Guards against a loop that passes because it never runs.
    ASSERT_GT(filter.Count(), 0u);
    for (std::size_t i = 0; i < filter.Count(); ++i) {
        Entity e = filter.GetEntity(i);
        // Comparing addresses shows that the filter reaches the stored record itself and not a
        // copy.
        EXPECT_EQ(&filter.Get1(i), &world.Get<A>(e));
        EXPECT_EQ(&filter.Get2(i), &world.Get<B>(e));
        EXPECT_EQ(&filter.Get3(i), &world.Get<C>(e));
        EXPECT_EQ(&filter.Get<B>(i), &filter.Get2(i));
        EXPECT_EQ(filter.Get2(i).value, filter.Get1(i).value + 100);
    }
    // Get1 is B here because B is listed first. For entity 7, B goes from 107 to -7.
    for (std::size_t i : pair.Walk()) pair.Get1(i).value = -pair.Get<A>(i).value;
    for (std::size_t i = 0; i < pair.Count(); ++i) {
        EXPECT_EQ(world.Get<B>(pair.GetEntity(i)).value, -world.Get<A>(pair.GetEntity(i)).value);
    }
}

TEST(FilterTest, FilterMadeAfterTheFactFindsExistingEntities) {
    World world;
    std::set<Entity> withBoth;
    for (int i = 0; i < 20; ++i) {
        Entity e = world.NewEntity();
        world.Get<B>(e);
        if (i % 4 == 0) {
            world.Get<A>(e);
            withBoth.insert(e);
        }
    }
    // The filter is first requested here, so it has to pick up the 5 matching entities out of 20
    // that exist already.
    EXPECT_EQ(Members(world.GetFilter<Inc<B, A>>()), withBoth);
    auto& onlyB = world.GetFilter<Inc<B>, Exc<A>>();
    EXPECT_EQ(onlyB.Count(), 20u - withBoth.size());
}

} // namespace
} // namespace lurch::engine::ecs
