// The world, its two lists and the driver object that runs them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/entities/JoystickComponentRegistrator.h"
#include "game/entities/TagRegistrators.h"
#include "tests/game/entities/EntityWorldFixture.h"
#include "tests/game/entities/Probes.h"

namespace lurch::game::entities::testing {
namespace {

using namespace Lurchway::Components;
using engine::core::LogCapture;
using engine::core::LogLevel;
using engine::core::Runtime;
using engine::core::SceneObject;
using Lines = std::vector<std::string>;

// Checks the life of the entity world: built on the first read, run by one persistent driver
// object, and torn down with that driver. Probe systems and a local component write to a shared
// journal, and TakeJournal hands over the lines written since the last call, so each comparison
// covers just the frames in between. Most of the rules checked are about order: update list before
// late list, one-frame records removed between the two, and lists destroyed before their world.
// This constant is the tail expected on each update list, and its length is used to count the
// systems in front of it.
const Lines ONE_FRAME_POINTS = {
    "one-frame BeginDragHandlerComponent", "one-frame DragHandlerComponent", "one-frame EndDragHandlerComponent",
    "one-frame KillEventComponent",        "one-frame RespawnEventComponent", "one-frame EnterToIdleState",
    "one-frame EnterToWalkState",          "one-frame EnterToRunState",      "one-frame CollidingWithKnockbackObject",
    "one-frame RemoteSettingsUpdated",     "one-frame Start",
};

// Adds the journal handling and a ready-made player object to the world fixture.
class EntitiesTest : public EntityWorldTest {
protected:
    void SetUp() override {
        EntityWorldTest::SetUp();
        // Probes also write when they are destroyed, which can happen after a test body has ended,
        // as its runtime goes. Those lines must not leak into the next test.
        journal.clear();
    }

    // Outside a batch each component wakes as it is added, so the Entity must be there before the
    // registrator looks for it. The registrator then reads the world, which means that this helper
    // also builds the world and the driver when they don't exist yet.
    SceneObject& Registered(const std::string& name) {
        SceneObject& object = runtime.CreateObject(name);
        object.AddComponent<Entity>();
        object.AddComponent<PlayerTagRegistrator>();
        return object;
    }
};

// Asking for the lists or for worldIsNull has to stay free of side effects; of the calls used
// here, only World() may build.
TEST_F(EntitiesTest, NothingExistsBeforeTheFirstRead) {
    EXPECT_TRUE(Entities::worldIsNull());
    EXPECT_EQ(Entities::UpdateSystems(), nullptr);
    EXPECT_EQ(Entities::LateUpdateSystems(), nullptr);
    runtime.Frame(FRAME);
    EXPECT_EQ(DriverCount(), 0);
    EXPECT_TRUE(Entities::worldIsNull()) << "frames alone never build the world";
}

// Keeps the address of the world and of both lists, then checks that a frame, a registrator and a
// second read leave them unchanged.
TEST_F(EntitiesTest, FirstReadBuildsOnePersistentDriverAndLaterReadsBuildNothing) {
    engine::ecs::World& world = Entities::World();
    EXPECT_FALSE(Entities::worldIsNull());
    ASSERT_EQ(DriverCount(), 1);
    SceneObject* driver = runtime.Find("Entities");
    ASSERT_NE(driver, nullptr);
    EXPECT_TRUE(driver->IsPersistent());
    EXPECT_EQ(driver->GetComponents<Entities>().size(), 1u);

    ASSERT_NE(Entities::UpdateSystems(), nullptr);
    ASSERT_NE(Entities::LateUpdateSystems(), nullptr);
    EXPECT_EQ(Entities::UpdateSystems()->Name(), "UpdateSystems");
    EXPECT_EQ(Entities::LateUpdateSystems()->Name(), "LateUpdateSystems");
    // Initialization belongs to the build itself: no frame has run at this point.
    EXPECT_TRUE(Entities::UpdateSystems()->IsInitialized());
    EXPECT_TRUE(Entities::LateUpdateSystems()->IsInitialized());
    EXPECT_EQ(&Entities::UpdateSystems()->GetWorld(), &world);
    EXPECT_EQ(&Entities::LateUpdateSystems()->GetWorld(), &world);

    engine::ecs::SystemList* lists[] = {Entities::UpdateSystems(), Entities::LateUpdateSystems()};
    runtime.Frame(FRAME);
    // A registrator reads the world on its own path, so this covers more than a direct call to
    // World().
    Registered("a");
    EXPECT_EQ(&Entities::World(), &world);
    EXPECT_EQ(Entities::UpdateSystems(), lists[0]);
    EXPECT_EQ(Entities::LateUpdateSystems(), lists[1]);
    EXPECT_EQ(DriverCount(), 1);
}

TEST_F(EntitiesTest, UpdateListEndsWithTheOneFrameRecordsInTheirOrder) {
    Entities::World();
    EXPECT_EQ(Entities::UpdateSystems()->Describe(), ONE_FRAME_POINTS) << "no system is registered";
    EXPECT_EQ(Entities::LateUpdateSystems()->Describe(), Lines{});
}

// The fault this catches: a record raised between frames that a system misses, that outlives
// its run, or that the late list still sees.
TEST_F(EntitiesTest, EventRaisedBetweenFramesIsSeenByTheNextRunOnlyAndGoneAfterIt) {
    // The first two probes land in the update list and the camera probe in the late list, which
    // makes the removal point between the lists visible.
    SystemCatalog::Register<probes::JoystickDragSystem>();
    SystemCatalog::Register<probes::PlayerUpdateStateOnJoystickDragSystem>();
    SystemCatalog::Register<probes::CameraControllerSystem>();
    SceneObject& stick = Registered("stick");
    engine::ecs::World& world = Entities::World();
    engine::ecs::Entity entity = EntityOf(stick);

    runtime.Frame(FRAME);
    EXPECT_EQ(TakeJournal(), (Lines{"JoystickDragSystem saw 0", "PlayerUpdateStateOnJoystickDragSystem saw 0",
                                    "CameraControllerSystem saw 0"}));

    engine::ui::PointerEventData step;
    step.position = {12, 34};
    // Get adds the record when the entity has none, so this one line raises the event. It happens
    // between two frames, as an input callback would do it.
    world.Get<DragHandlerComponent>(entity).eventData = step;
    runtime.Frame(FRAME);
    // Both update systems see the record, since removal waits for the end of the list. The camera
    // probe sees 0 because the late list runs after that removal.
    EXPECT_EQ(TakeJournal(), (Lines{"JoystickDragSystem saw 1", "PlayerUpdateStateOnJoystickDragSystem saw 1",
                                    "CameraControllerSystem saw 0"}));
    EXPECT_FALSE(world.Has<DragHandlerComponent>(entity));
    // Removing a one-frame record leaves the entity and its lasting components in place.
    EXPECT_TRUE(world.Has<PlayerTag>(entity));

    runtime.Frame(FRAME);
    EXPECT_EQ(TakeJournal(), (Lines{"JoystickDragSystem saw 0", "PlayerUpdateStateOnJoystickDragSystem saw 0",
                                    "CameraControllerSystem saw 0"}));
}

// Puts all eleven one-frame types and three lasting ones on a single entity, so one run shows
// which types are cleared. A type newly added to the one-frame list needs a line in both halves of
// this test.
TEST_F(EntitiesTest, EveryOneFrameRecordGoesAtTheEndOfARunAndNothingElseDoes) {
    SceneObject& object = Registered("runner");
    engine::ecs::World& world = Entities::World();
    engine::ecs::Entity e = EntityOf(object);
    world.Get<BeginDragHandlerComponent>(e);
    world.Get<DragHandlerComponent>(e);
    world.Get<EndDragHandlerComponent>(e);
    world.Get<KillEventComponent>(e);
    world.Get<RespawnEventComponent>(e);
    world.Get<EnterToIdleState>(e);
    world.Get<EnterToWalkState>(e);
    world.Get<EnterToRunState>(e);
    world.Get<CollidingWithKnockbackObject>(e);
    world.Get<RemoteSettingsUpdated>(e);
    world.Get<Start>(e);
    world.Get<WalkState>(e);
    world.Get<Swerve>(e).walkTimer = 2;
    world.Get<KnockbackState>(e).timer = 1;

    runtime.Frame(FRAME);
    EXPECT_FALSE(world.Has<BeginDragHandlerComponent>(e));
    EXPECT_FALSE(world.Has<DragHandlerComponent>(e));
    EXPECT_FALSE(world.Has<EndDragHandlerComponent>(e));
    EXPECT_FALSE(world.Has<KillEventComponent>(e));
    EXPECT_FALSE(world.Has<RespawnEventComponent>(e));
    EXPECT_FALSE(world.Has<EnterToIdleState>(e));
    EXPECT_FALSE(world.Has<EnterToWalkState>(e));
    EXPECT_FALSE(world.Has<EnterToRunState>(e));
    EXPECT_FALSE(world.Has<CollidingWithKnockbackObject>(e));
    EXPECT_FALSE(world.Has<RemoteSettingsUpdated>(e));
    EXPECT_FALSE(world.Has<Start>(e));
    EXPECT_TRUE(world.Has<PlayerTag>(e));
    EXPECT_TRUE(world.Has<WalkState>(e));
    // Get would add a missing record instead of failing, so the stored number is checked rather
    // than mere presence.
    EXPECT_EQ(world.Get<Swerve>(e).walkTimer, 2);
    EXPECT_EQ(world.Get<KnockbackState>(e).timer, 1);
}

TEST_F(EntitiesTest, UpdateListRunsInUpdateAndLateListInLateUpdate) {
    // A component made before the driver updates before it and late-updates before it too.
    class Witness final : public engine::core::Component {
    public:
        void Update() override { journal.push_back("Update"); }
        void LateUpdate() override { journal.push_back("LateUpdate"); }
    };
    SystemCatalog::Register<probes::PlayerRotateSystem>();
    SystemCatalog::Register<probes::CameraControllerSystem>();
    // Has to come before Registered, which builds the driver. The witness is then the older object
    // and writes first in both phases.
    runtime.CreateObject("witness").AddComponent<Witness>();
    Registered("player");
    runtime.Frame(FRAME);
    EXPECT_EQ(TakeJournal(), (Lines{"Update", "PlayerRotateSystem saw 1", "LateUpdate", "CameraControllerSystem saw 0"}));
}

TEST_F(EntitiesTest, DestroyingTheDriverTearsEverythingDownInOrder) {
    // Registered in the reverse of the order expected below, so lists that simply kept
    // registration order would fail.
    SystemCatalog::Register<probes::CameraControllerSystem>();
    SystemCatalog::Register<probes::PlayerRotateSystem>();
    SystemCatalog::Register<probes::JoystickDragSystem>();
    SceneObject& player = Registered("player");
    runtime.Frame(FRAME);
    // Drops the lines of the first frame, leaving the teardown lines alone in the next comparison.
    TakeJournal();

    // DestroyNow runs a whole frame, yet no "saw" line is expected: the systems must not run again
    // in the frame that removes their driver.
    DestroyNow(*runtime.Find("Entities"));
    EXPECT_EQ(TakeJournal(), (Lines{"destroy JoystickDragSystem", "destroy PlayerRotateSystem",
                                    "destroy CameraControllerSystem"}))
        << "update list first, then the late list, both while the world still exists";
    EXPECT_TRUE(Entities::worldIsNull());
    EXPECT_EQ(Entities::UpdateSystems(), nullptr);
    EXPECT_EQ(Entities::LateUpdateSystems(), nullptr);

    runtime.Frame(FRAME);
    EXPECT_EQ(TakeJournal(), Lines{}) << "nothing runs once the lists are gone";

    // The player's Entity still holds a handle into the old world, and its cleanup must cope with
    // that world being gone.
    DestroyNow(player);
    EXPECT_TRUE(Entities::worldIsNull()) << "an Entity destroyed after teardown must not build a world";
    EXPECT_EQ(DriverCount(), 0);

    // A later read builds everything afresh, with the systems registered now.
    engine::ecs::World& fresh = Entities::World();
    EXPECT_EQ(fresh.EntityCount(), 0u);
    EXPECT_EQ(DriverCount(), 1);
    // Three probes are still in the catalogue, but the camera probe belongs to the late list,
    // which leaves 2 + 11 = 13 entries here.
    EXPECT_EQ(Entities::UpdateSystems()->Describe().size(), 2 + ONE_FRAME_POINTS.size());
    runtime.Frame(FRAME);
    EXPECT_EQ(TakeJournal(), (Lines{"JoystickDragSystem saw 0", "PlayerRotateSystem saw 0", "CameraControllerSystem saw 0"}));
}

// Handles are only unique within one world. An Entity therefore has to know which world its handle
// came from, or its cleanup would destroy a stranger's entity.
TEST_F(EntitiesTest, AnEntityOfATornDownWorldLeavesTheNextWorldAlone) {
    SceneObject& old = Registered("old");
    DestroyNow(*runtime.Find("Entities"));
    SceneObject& current = Registered("current");
    // Registered has already built the second world, so this read just fetches it.
    engine::ecs::World& world = Entities::World();
    ASSERT_EQ(EntityOf(current), EntityOf(old)) << "the fresh world hands out the same first handle";

    // The handle of the old object equals the one now used by the other object; cleanup by handle
    // alone would kill the wrong entity.
    DestroyNow(old);
    EXPECT_TRUE(world.IsAlive(EntityOf(current)));
    EXPECT_TRUE(world.Has<PlayerTag>(EntityOf(current)));
}

// Only the driver made by the first read may run or tear down the lists. A second Entities
// component reports an error that names its object and otherwise stays idle.
TEST_F(EntitiesTest, AnotherEntitiesComponentRunsNothingAndTearsNothingDown) {
    SystemCatalog::Register<probes::PlayerRotateSystem>();
    Registered("player");
    LogCapture log;
    SceneObject& copy = runtime.CreateObject("copied from a scene");
    copy.AddComponent<Entities>();
    runtime.Frame(FRAME);
    // A second active driver would show up here as the same line written twice.
    EXPECT_EQ(TakeJournal(), Lines{"PlayerRotateSystem saw 1"}) << "the list runs once a frame";
    EXPECT_TRUE(log.Contains("copied from a scene", LogLevel::Error));

    DestroyNow(copy);
    EXPECT_FALSE(Entities::worldIsNull());
    EXPECT_NE(Entities::UpdateSystems(), nullptr);
    // DestroyNow ran a frame of its own, and its line has to go before the next frame is checked.
    TakeJournal();
    runtime.Frame(FRAME);
    EXPECT_EQ(TakeJournal(), Lines{"PlayerRotateSystem saw 1"});
}

// The world and driver are made between the two objects, so whichever way the runtime walks its
// objects, one Entity is older than the driver and one is newer.
TEST_F(EntitiesTest, ShuttingTheRuntimeDownDestroysObjectsMadeBeforeAndAfterTheDriver) {
    {
        Runtime shortLived;
        SceneObject& before = shortLived.CreateObject("before");
        before.AddComponent<Entity>();
        before.AddComponent<PlayerTagRegistrator>(); // builds the world and the driver
        SceneObject& after = shortLived.CreateObject("after");
        after.AddComponent<Entity>();
        after.AddComponent<JoystickComponentRegistrator>();
        shortLived.Frame(FRAME);
        // One entity for each of the two Entity components; the driver object has none.
        EXPECT_EQ(Entities::World().EntityCount(), 2u);
    }
    // Still null after the last object has gone: an Entity cleaned up after the driver must not
    // have read World() and built a new one.
    EXPECT_TRUE(Entities::worldIsNull());
    EXPECT_EQ(Entities::UpdateSystems(), nullptr);
}

} // namespace
} // namespace lurch::game::entities::testing
