/*
 * Checks the lifetime of entity handles in a World. A handle is a slot index plus a generation:
 * slots are reused, and the generation tells the new entity from the old one. The tests create and
 * destroy entities, attach Mark and Link records, and then ask the world about both live and stale
 * handles. Get adds a zeroed record when the entity has none, and several tests rely on that to
 * create records.
 */
#include "engine/ecs/World.h"

#include <gtest/gtest.h>

#include <map>
#include <unordered_set>
#include <vector>

namespace lurch::engine::ecs {
namespace {

struct Mark {
    int value;
};
struct Link {
    Entity target;
};

TEST(EntityTest, DestroyedHandleNeverAliasesTheEntityInItsSlot) {
    World world;
    Entity first = world.NewEntity();
    world.Replace(first, Mark{7});
    world.DestroyEntity(first);
    Entity second = world.NewEntity();

    // If the slot were not reused, the checks below would pass without testing anything, so the
    // test stops here.
    ASSERT_EQ(second.index, first.index) << "the slot is recycled";
    EXPECT_NE(second, first);
    EXPECT_FALSE(world.IsAlive(first));
    EXPECT_TRUE(world.IsAlive(second));
    EXPECT_FALSE(world.Has<Mark>(second)) << "records do not outlive their entity";

    // Through the stale handle nothing reaches the new entity.
    world.Replace(second, Mark{3});
    EXPECT_FALSE(world.Has<Mark>(first));
    // Both calls must do nothing, although the stale handle has the same index as a live entity.
    world.Delete<Mark>(first);
    world.DestroyEntity(first);
    EXPECT_TRUE(world.IsAlive(second));
    EXPECT_EQ(world.Get<Mark>(second).value, 3);
}

TEST(EntityTest, EveryHandleEverMadeIsUniqueAndOnlyTheLiveOnesAreAlive) {
    World world;
    std::vector<Entity> made;
    std::vector<Entity> live;
    // Each round makes 5 entities and destroys 3, 4 or 5, so the live list never runs dry. In
    // total 1000 are made, 799 destroyed and 201 left.
    for (int round = 0; round < 200; ++round) {
        for (int k = 0; k < 5; ++k) {
            live.push_back(world.NewEntity());
            made.push_back(live.back());
        }
        // Destroy a varying few from varying places, so slots are recycled in a shuffled order.
        for (int k = 0; k < 3 + round % 3 && !live.empty(); ++k) {
            // In round 1 there are 7 live entities and the victims are at 0, 2, 4 and 2, each
            // taken modulo the shrinking size.
            std::size_t victim = (round * 7 + k) % live.size();
            world.DestroyEntity(live[victim]);
            live.erase(live.begin() + long(victim));
        }
    }
    std::unordered_set<Entity> unique(made.begin(), made.end());
    EXPECT_EQ(unique.size(), made.size());
    std::unordered_set<Entity> liveSet(live.begin(), live.end());
    // Checks both directions: live handles are alive, and handles destroyed in any earlier round
    // stay dead.
    for (Entity e : made) EXPECT_EQ(world.IsAlive(e), liveSet.count(e) == 1);
    EXPECT_EQ(world.EntityCount(), live.size());
}

TEST(EntityTest, NullHandleIsNeverAlive) {
    World world;
    EXPECT_FALSE(world.IsAlive(Entity::Null()));
    Entity e = world.NewEntity();
    // Only with index 0 in use does the null check below depend on the generation.
    ASSERT_EQ(e.index, 0u);
    EXPECT_FALSE(e.IsNull());
    EXPECT_FALSE(world.IsAlive(Entity::Null())) << "null shares index 0 with a live entity";
    EXPECT_FALSE(world.Has<Mark>(Entity::Null()));
    // A zero-filled record field holding a handle reads as null.
    EXPECT_TRUE(world.Get<Link>(e).target.IsNull());
    EXPECT_EQ(world.Get<Link>(e).target, Entity::Null());
}

TEST(EntityTest, EntityOutlivesItsLastRecord) {
    World world;
    Entity e = world.NewEntity();
    world.Get<Mark>(e);
    world.Delete<Mark>(e);
    world.Get<Link>(e);
    // Removes records by type rather than by entity, which is a second way to lose the last
    // record.
    world.DeleteAll<Link>();
    EXPECT_TRUE(world.IsAlive(e));
    EXPECT_EQ(world.EntityCount(), 1u);
}

TEST(EntityTest, DestroyRemovesEveryRecordOfThatEntityOnly) {
    World world;
    Entity a = world.NewEntity();
    Entity b = world.NewEntity();
    world.Replace(a, Mark{1});
    // A handle stored in a record is plain data: destroying a must leave b, its target, alone.
    world.Get<Link>(a).target = b;
    world.Replace(b, Mark{2});
    world.DestroyEntity(a);
    EXPECT_EQ(world.Count<Mark>(), 1u);
    EXPECT_EQ(world.Count<Link>(), 0u);
    EXPECT_EQ(world.Get<Mark>(b).value, 2);
    EXPECT_EQ(world.EntityCount(), 1u);
}

TEST(EntityTest, HandlesOrderAndHash) {
    Entity a{3, 1};
    Entity b{3, 2};
    Entity c{4, 1};
    // Order is by index first and generation second, so {3, 2} comes before {4, 1}.
    EXPECT_LT(a, b);
    EXPECT_LT(b, c);
    EXPECT_EQ(a, (Entity{3, 1}));
    std::map<Entity, int> ordered{{b, 2}, {a, 1}};
    EXPECT_EQ(ordered.begin()->second, 1);
    // The generation has to take part in the hash, since the two handles share index 3.
    EXPECT_NE(std::hash<Entity>{}(a), std::hash<Entity>{}(b));
}

} // namespace
} // namespace lurch::engine::ecs
