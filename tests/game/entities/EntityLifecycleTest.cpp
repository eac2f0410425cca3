// An Entity gets its entity from the first registrator of its object and loses it with the object.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/ecs/World.h"
#include "game/entities/AnimatorWeightsComponentRegistrator.h"
#include "game/entities/EntityLink.h"
#include "game/entities/SwerveRegistrator.h"
#include "game/entities/TagRegistrators.h"
#include "game/entities/components/Components.h"
#include "tests/game/entities/EntityWorldFixture.h"

namespace lurch::game::entities::testing {
namespace {

using namespace Lurchway::Components;
using engine::core::LogCapture;
using engine::core::LogLevel;
using engine::core::SceneObject;
using engine::ecs::Exc;
using engine::ecs::Inc;

using EntityLifecycleTest = EntityWorldTest;

// Follows the bond between a scene object and its entity. An Entity component starts empty, the
// first registrator on the object creates the entity and the later ones add to it, and destroying
// the object removes the entity from the world and its filters. Without an Entity component, or
// with one whose world is gone, a registrator adds nothing. Several tests check worldIsNull before
// they touch World(), since that read would itself build the world.
TEST_F(EntityLifecycleTest, WithoutAnEntityARegistratorDoesNothingAtAll) {
    SceneObject& object = Build("bare", [](SceneObject& o) {
        o.AddComponent<PlayerTagRegistrator>();
        o.AddComponent<SwerveRegistrator>().walkTimer = 3;
        o.AddComponent<AnimatorWeightsComponentRegistrator>();
    });
    runtime.Frame(FRAME);
    EXPECT_TRUE(Entities::worldIsNull()) << "not even the world is built";
    EXPECT_EQ(object.GetComponent<Entity>(), nullptr);
}

TEST_F(EntityLifecycleTest, AnEntityWithoutRegistratorsStaysUninitialized) {
    Entity& keeper = runtime.CreateObject("unregistered").AddComponent<Entity>();
    runtime.Frame(FRAME);
    EXPECT_FALSE(keeper.isInitialized);
    EXPECT_FALSE(keeper.HasLiveEntity());
    EXPECT_TRUE(Entities::worldIsNull());
    // Cleaning up an Entity that never got an entity must not read the world, as that would build
    // one.
    DestroyNow(keeper.GetSceneObject());
    EXPECT_TRUE(Entities::worldIsNull());
}

TEST_F(EntityLifecycleTest, TheFirstRegistratorMakesTheEntityAndTheOthersReuseIt) {
    SceneObject& object = runtime.CreateObject("runner");
    Entity& keeper = object.AddComponent<Entity>();
    object.AddComponent<PlayerTagRegistrator>();
    ASSERT_TRUE(keeper.isInitialized);
    // Copied by value, so the comparison below notices if a later registrator replaces the handle.
    engine::ecs::Entity first = keeper.entity;
    object.AddComponent<CanKnockbackRegistrator>();
    object.AddComponent<DrunkardTagRegistrator>();
    EXPECT_EQ(keeper.entity, first);
    engine::ecs::World& world = Entities::World();
    EXPECT_EQ(world.EntityCount(), 1u);
    EXPECT_TRUE(world.IsAlive(first));
    EXPECT_TRUE(keeper.HasLiveEntity());
}

// Filters are fetched once, before any object exists, and must follow each change by themselves.
// With one player and one bot the counts start at 1, 2 and 1.
TEST_F(EntityLifecycleTest, DestroyingARegisteredObjectTakesItsEntityOutOfEveryFilter) {
    engine::ecs::World& world = Entities::World();
    auto& players = world.GetFilter<Inc<PlayerTag>>();
    auto& swervers = world.GetFilter<Inc<Swerve, AnimatorWeights>>();
    auto& bystanders = world.GetFilter<Inc<Swerve>, Exc<PlayerTag>>();
    auto make = [&](const char* name, bool player) -> SceneObject& {
        // Runs inside the batch of Build, so the registrators wake when the Entity is already in
        // place.
        return Build(name, [player](SceneObject& o) {
            o.AddComponent<Entity>();
            if (player) o.AddComponent<PlayerTagRegistrator>();
            o.AddComponent<SwerveRegistrator>();
            o.AddComponent<AnimatorWeightsComponentRegistrator>();
        });
    };
    SceneObject& player = make("player", true);
    SceneObject& bot = make("bot", false);
    engine::ecs::Entity gone = EntityOf(player);
    ASSERT_EQ(players.Count(), 1u);
    ASSERT_EQ(swervers.Count(), 2u);
    ASSERT_EQ(bystanders.Count(), 1u);

    DestroyNow(player);
    EXPECT_FALSE(world.IsAlive(gone));
    EXPECT_EQ(players.Count(), 0u);
    EXPECT_EQ(swervers.Count(), 1u);
    EXPECT_EQ(swervers.GetEntity(0), EntityOf(bot));
    // This filter excludes players, so a removal that strips PlayerTag first and leaves Swerve for
    // later could let the dying player slip in. It must hold just the bot, as before.
    EXPECT_EQ(bystanders.Count(), 1u);
    // Asked for here for the first time, so it is filled from what the world holds now rather than
    // kept up to date through the removal.
    EXPECT_EQ(world.GetFilter<Inc<Swerve>>().Count(), 1u) << "a filter made afterwards agrees";
    EXPECT_EQ(world.EntityCount(), 1u);
    EXPECT_TRUE(world.IsAlive(EntityOf(bot)));
}

TEST_F(EntityLifecycleTest, ARegistratorOnAnEntityOfATornDownWorldIsLoggedAndRegistersNothing) {
    SceneObject& object = runtime.CreateObject("survivor");
    object.AddComponent<Entity>();
    object.AddComponent<PlayerTagRegistrator>();
    // The object outlives its world: its Entity remains initialized but its handle points into a
    // world that no longer exists.
    DestroyNow(*runtime.Find("Entities"));

    LogCapture log;
    // No batch is open, so the registrator wakes inside this call and the error can be checked
    // without running a frame.
    object.AddComponent<SwerveRegistrator>();
    EXPECT_TRUE(log.Contains("SwerveRegistrator on survivor: its entity belongs to an entity world that is gone",
                             LogLevel::Error));
    // This read builds a new world, so it stands last. The late registrator must not have left a
    // Swerve there either.
    EXPECT_EQ(Entities::World().Count<Swerve>(), 0u);
}

TEST_F(EntityLifecycleTest, EntityLinkReachesTheEntityOfAnotherObjectWhileItExists) {
    SceneObject& character = runtime.CreateObject("character");
    Entity& keeper = character.AddComponent<Entity>();
    character.AddComponent<CanKnockbackRegistrator>();
    EntityLink& link = runtime.CreateObject("collider").AddComponent<EntityLink>();
    link.entity = &keeper;

    ASSERT_TRUE(link.entity);
    // Two steps: the link leads to the Entity component, and that holds the handle the world
    // understands.
    EXPECT_TRUE(Entities::World().Has<CanKnockback>(link.entity->entity));
    DestroyNow(character);
    // Nobody clears the link by hand. It has to turn false by itself once its target is destroyed,
    // where a plain pointer would keep its old address.
    EXPECT_FALSE(link.entity) << "a collider must see that its character is gone";
}

} // namespace
} // namespace lurch::game::entities::testing
