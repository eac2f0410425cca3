/*
 * Exercises how World stores at most one record of a type per entity: Get and Replace add, while
 * Delete, DeleteAll, DestroyEntity and the World's own destructor remove. Plain structs show zero
 * filling, slot reuse and stable addresses, and Tracked weighs constructions against destructions
 * for types that own memory. Each test builds its own World, so entities and counts start fresh,
 * but Tracked::live is static and has to be back at zero when a World is gone. The death tests pin
 * the message given for dead and null handles.
 */
#include "engine/ecs/World.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace lurch::engine::ecs {
namespace {

struct Stats {
    int count;
    float speed;
    double history[4];
    bool flag;
    Entity other;
};

struct Pos {
    float x, y;
};

// Counts live instances, so a leak or a double destruction shows as a non-zero balance.
struct Tracked {
    static inline int live = 0;
    std::vector<int> values;
    std::shared_ptr<int> handle;
    Tracked() { ++live; }
    Tracked(const Tracked& o) : values(o.values), handle(o.handle) { ++live; }
    // A moved-from object still counts until its own destructor runs, so storage that relocates a
    // record has to construct the new one and destroy the old one to keep the balance.
    Tracked(Tracked&& o) noexcept : values(std::move(o.values)), handle(std::move(o.handle)) { ++live; }
    Tracked& operator=(const Tracked&) = default;
    Tracked& operator=(Tracked&&) noexcept = default;
    ~Tracked() { --live; }
};

// Compares field by field rather than by bytes, so padding does not matter. A zero-filled Entity
// has to read as the null handle for this to hold.
bool IsZero(const Stats& s) {
    for (double h : s.history) {
        if (h != 0.0) return false;
    }
    return s.count == 0 && s.speed == 0.0f && !s.flag && s.other.IsNull();
}

TEST(RecordTest, GetAddsAZeroFilledRecordOnceAndThenReturnsIt) {
    World world;
    Entity e = world.NewEntity();
    EXPECT_FALSE(world.Has<Stats>(e));
    Stats& added = world.Get<Stats>(e);
    EXPECT_TRUE(IsZero(added));
    EXPECT_TRUE(world.Has<Stats>(e));
    added.count = 5;
    added.history[2] = 1.5;
    Stats& again = world.Get<Stats>(e);
    // The same address shows that the second Get found the record instead of adding another.
    EXPECT_EQ(&again, &added);
    EXPECT_EQ(again.count, 5);
    EXPECT_EQ(world.Count<Stats>(), 1u);
}

TEST(RecordTest, GetZeroFillsAgainAfterTheSlotHeldOtherValues) {
    World world;
    Entity a = world.NewEntity();
    Entity b = world.NewEntity();
    Stats& first = world.Get<Stats>(a);
    first = Stats{9, 2.5f, {1, 2, 3, 4}, true, b};
    // Frees a slot that still holds non-zero values, so the next Get may land on it and has to
    // clear it. `first` refers to a deleted record from here on.
    world.Delete<Stats>(a);
    EXPECT_TRUE(IsZero(world.Get<Stats>(b))) << "a reused slot";
    EXPECT_TRUE(IsZero(world.Get<Stats>(a)));
}

TEST(RecordTest, ReplaceSetsThePresentRecordOrAddsIt) {
    World world;
    Entity e = world.NewEntity();
    Pos& added = world.Replace(e, Pos{1, 2});
    EXPECT_EQ(added.x, 1);
    Pos& replaced = world.Replace(e, Pos{3, 4});
    // Replace writes over the present record in place, so references taken earlier see the new
    // values.
    EXPECT_EQ(&replaced, &added);
    EXPECT_EQ(world.Get<Pos>(e).y, 4);
    EXPECT_EQ(world.Count<Pos>(), 1u);
}

TEST(RecordTest, DeleteIsANoOpWhereThereIsNothingToDelete) {
    World world;
    Entity keep = world.NewEntity();
    world.Replace(keep, Pos{5, 5});
    Entity e = world.NewEntity();
    Entity dead = world.NewEntity();
    world.DestroyEntity(dead);

    world.Delete<Stats>(e);      // a type no entity ever had
    world.Delete<Pos>(e);        // a type others have, this one not
    world.Delete<Pos>(dead);     // a dead handle
    world.Delete<Pos>(Entity::Null());
    world.DeleteAll<Stats>();
    EXPECT_EQ(world.Get<Pos>(keep).x, 5);

    world.Replace(e, Pos{1, 1});
    world.Delete<Pos>(e);
    // The second Delete finds nothing; the count of 1 below shows that it took neither `keep`'s
    // record nor a second step off the count.
    world.Delete<Pos>(e);
    EXPECT_FALSE(world.Has<Pos>(e));
    EXPECT_TRUE(world.Has<Pos>(keep));
    EXPECT_EQ(world.Count<Pos>(), 1u);
}

TEST(RecordTest, DeleteAllRemovesOneTypeFromEveryEntity) {
    World world;
    std::vector<Entity> es;
    for (int i = 0; i < 10; ++i) {
        es.push_back(world.NewEntity());
        world.Replace(es.back(), Pos{float(i), 0});
        // Only odd i get Stats, so DeleteAll meets five holders and five entities without the
        // type.
        if (i % 2) world.Get<Stats>(es.back()).count = i;
    }
    world.DeleteAll<Stats>();
    EXPECT_EQ(world.Count<Stats>(), 0u);
    for (int i = 0; i < 10; ++i) {
        EXPECT_FALSE(world.Has<Stats>(es[i]));
        // Get would add a zeroed Pos if the old one were lost, which the stored i gives away.
        EXPECT_EQ(world.Get<Pos>(es[i]).x, float(i));
    }
    // The pool works as before afterwards.
    world.Get<Stats>(es[3]).count = 1;
    EXPECT_EQ(world.Count<Stats>(), 1u);
    EXPECT_TRUE(IsZero(world.Get<Stats>(es[4])));
}

TEST(RecordTest, ReferencesStayValidWhileOtherRecordsAreAdded) {
    World world;
    Entity first = world.NewEntity();
    Pos& held = world.Replace(first, Pos{42, 43});
    // Enough additions to make the storage grow many times; a pool that moved its records while
    // growing would leave `held` dangling.
    for (int i = 0; i < 100000; ++i) world.Get<Pos>(world.NewEntity()).x = float(i);
    EXPECT_EQ(&world.Get<Pos>(first), &held);
    EXPECT_EQ(held.x, 42);
    EXPECT_EQ(held.y, 43);
}

TEST(RecordTest, NonTrivialRecordsAreKeptIntactAndDestroyedExactlyOnce) {
    auto token = std::make_shared<int>(1);
    {
        World world;
        std::vector<Entity> es;
        for (int i = 0; i < 5000; ++i) {
            es.push_back(world.NewEntity());
            Tracked& t = world.Get<Tracked>(es.back());
            // Sizes run from 1 to 7 and each element is i, so i = 9 gives three nines. A record
            // mixed up with its neighbour fails on size or value.
            t.values.assign(std::size_t(i % 7) + 1, i);
            t.handle = token;
        }
        for (int i = 0; i < 5000; ++i) {
            const Tracked& t = world.Get<Tracked>(es[i]);
            ASSERT_EQ(t.values.size(), std::size_t(i % 7) + 1);
            ASSERT_EQ(t.values.back(), i);
        }
        EXPECT_EQ(Tracked::live, 5000);

        Tracked replacement;
        replacement.values = {1, 2, 3};
        // Copies from `replacement`, which stays alive as one extra instance. Its handle is empty,
        // so es[0] gives up its share of the token.
        world.Replace(es[0], replacement);
        EXPECT_EQ(world.Get<Tracked>(es[0]).values, (std::vector<int>{1, 2, 3}));
        EXPECT_FALSE(world.Get<Tracked>(es[0]).handle);

        world.Delete<Tracked>(es[1]);
        world.DestroyEntity(es[2]);
        EXPECT_EQ(Tracked::live, 4998 + 1);  // plus `replacement`
        // Three of the 5000 records no longer hold the token: es[0] was replaced, es[1] deleted
        // and es[2] destroyed with its entity. The leading 1 is `token` itself.
        EXPECT_EQ(token.use_count(), 1 + 4997);

        for (int i = 0; i < 1000; ++i) world.Delete<Tracked>(es[std::size_t(10 + i)]);
        EXPECT_EQ(token.use_count(), 1 + 3997);
    }
    EXPECT_EQ(Tracked::live, 0) << "the world destroys what is left";
    EXPECT_EQ(token.use_count(), 1);

    {
        World world;
        for (int i = 0; i < 100; ++i) world.Get<Tracked>(world.NewEntity()).handle = token;
        world.DeleteAll<Tracked>();
        // Checked while the World still lives, so it is DeleteAll that ran the destructors.
        EXPECT_EQ(Tracked::live, 0);
        EXPECT_EQ(token.use_count(), 1);
    }
}

TEST(RecordDeathTest, GetOrReplaceOnADeadEntityStopsWithItsName) {
    World world;
    Entity dead = world.NewEntity();
    world.DestroyEntity(dead);
    // The statement runs in a child process and its error output is matched as a regular
    // expression, hence the escaped parentheses. `dead` was the first entity of this World, so its
    // index is 0.
    EXPECT_DEATH(world.Get<Pos>(dead), "Get<Pos> on an entity that is not alive \\(index 0, generation 1\\)");
    EXPECT_DEATH(world.Replace(dead, Stats{}), "Replace<Stats> on an entity that is not alive");
    EXPECT_DEATH(world.Get<Pos>(Entity::Null()), "not alive");
}

} // namespace
} // namespace lurch::engine::ecs
