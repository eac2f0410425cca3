/*
 * Checks that a SystemList calls Init, Run and Destroy on its systems in the order they were
 * added, and that a one-frame point deletes the records of its type at its own place in that
 * order. Probes write to a shared Log how many Event holders they see, and RaiseEventSystem
 * creates Events in the middle of a run, so the exact log proves both order and visibility. The
 * calls have to come as Add, Init, Run, Destroy; the death tests pin the messages for breaking
 * that order.
 */
#include "engine/ecs/SystemList.h"
#include "engine/ecs/System.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace lurch::engine::ecs {
namespace {

// Carries no data: the tests look only at whether an entity has it.
struct Event {};
struct OtherEvent {};
struct Runner {
    // Starts at 0 without being set, because Get zero-fills a new record.
    int runs;
};

using Log = std::vector<std::string>;

// Writes "<name> saw <n>" with the number of Event holders it walks.
template <int N> class Probe final : public System<Probe<N>> {
public:
    explicit Probe(Log& log_) : log(log_) {}
    void Init(World& world) override {
        // The filter is fetched once and kept; the World keeps it up to date, so Run sees entities
        // that gain or lose Event later.
        events = &world.GetFilter<Inc<Event>>();
        log.push_back("init " + std::string(this->Name()));
    }
    void Run() override {
        int seen = 0;
        for (std::size_t i : events->Walk()) {
            (void)i;
            ++seen;
        }
        log.push_back(std::string(this->Name()) + " saw " + std::to_string(seen));
    }
    void Destroy() override { log.push_back("destroy " + std::string(this->Name())); }

private:
    // Not owned, so the Log has to outlive the probe and the list that holds it.
    Log& log;
    // Null until Init, and Run uses it unchecked.
    Filter<Inc<Event>>* events = nullptr;
};

// Gives every Runner an Event, inside its walk.
class RaiseEventSystem final : public System<RaiseEventSystem> {
public:
    void Init(World& world_) override {
        world = &world_;
        runners = &world_.GetFilter<Inc<Runner>>();
    }
    void Run() override {
        for (std::size_t i : runners->Walk()) {
            runners->Get1(i).runs++;
            // Adds the Event if it is missing and otherwise returns the present one, so repeated
            // runs do not pile up. The walk is over Runner holders, and adding an Event does not
            // change who they are.
            world->Get<Event>(runners->GetEntity(i));
        }
    }

private:
    World* world = nullptr;
    Filter<Inc<Runner>>* runners = nullptr;
};

TEST(SystemListTest, InitGivesEverySystemItsFiltersThenRunsThemInOrder) {
    World world;
    Log log;
    Entity early = world.NewEntity();
    // Added before any filter exists, so the filter made in Init has to pick up entities that
    // already match.
    world.Get<Event>(early);
    SystemList list("UpdateSystems", world);
    list.Add<Probe<1>>(log).Add<Probe<2>>(log);
    EXPECT_TRUE(log.empty()) << "nothing runs before Init";
    list.Init();
    EXPECT_EQ(log, (Log{"init Probe<1>", "init Probe<2>"}));
    log.clear();

    world.Get<Event>(world.NewEntity());  // filters made in Init keep up
    list.Run();
    list.Run();
    // Both holders are seen in both runs, since this list has no one-frame point to remove them.
    EXPECT_EQ(log, (Log{"Probe<1> saw 2", "Probe<2> saw 2", "Probe<1> saw 2", "Probe<2> saw 2"}));
}

TEST(SystemListTest, OneFrameRecordsGoExactlyAtTheirPoint) {
    World world;
    Log log;
    Entity runner = world.NewEntity();
    world.Get<Runner>(runner);
    Entity bystander = world.NewEntity();
    world.Get<Event>(bystander);  // raised outside the list, between runs
    world.Get<OtherEvent>(bystander);

    SystemList list("UpdateSystems", world);
    list.Add<Probe<1>>(log)
        .OneFrame<Event>()
        .Add<Probe<2>>(log)
        .Add<RaiseEventSystem>()  // after the point: survives into the next run
        .Add<Probe<3>>(log);
    list.Init();
    log.clear();

    list.Run();
    // Probe<1> sees the bystander's Event, the point deletes it before Probe<2>, and
    // RaiseEventSystem gives the runner a new one in time for Probe<3>.
    EXPECT_EQ(log, (Log{"Probe<1> saw 1", "Probe<2> saw 0", "Probe<3> saw 1"}));
    EXPECT_FALSE(world.Has<Event>(bystander));
    EXPECT_TRUE(world.Has<Event>(runner)) << "added after the point in this run";
    EXPECT_TRUE(world.Has<OtherEvent>(bystander)) << "a point removes only its own type";

    log.clear();
    list.Run();
    // The same log for another reason: Probe<1> now sees the runner's Event left over from the
    // first run.
    EXPECT_EQ(log, (Log{"Probe<1> saw 1", "Probe<2> saw 0", "Probe<3> saw 1"}));
    EXPECT_EQ(world.Get<Runner>(runner).runs, 2);
}

TEST(SystemListTest, EventRaisedBeforeThePointIsSeenOnlyByLaterSystemsOfThatRun) {
    World world;
    Log log;
    world.Get<Runner>(world.NewEntity());
    SystemList list("UpdateSystems", world);
    list.Add<Probe<1>>(log).Add<RaiseEventSystem>().Add<Probe<2>>(log).OneFrame<Event>().Add<Probe<3>>(log);
    list.Init();
    log.clear();
    list.Run();
    list.Run();
    // The point follows the raising system, so each run starts without Events and the second
    // repeats the first.
    EXPECT_EQ(log, (Log{"Probe<1> saw 0", "Probe<2> saw 1", "Probe<3> saw 0", "Probe<1> saw 0", "Probe<2> saw 1",
                        "Probe<3> saw 0"}));
    EXPECT_EQ(world.Count<Event>(), 0u);
}

TEST(SystemListTest, DescribeListsSystemsAndOneFramePointsInRunOrder) {
    World world;
    Log log;
    SystemList list("LateUpdateSystems", world);
    list.Add<Probe<1>>(log).Add<RaiseEventSystem>().OneFrame<Event>().OneFrame<OtherEvent>().Add<Probe<2>>(log);
    EXPECT_EQ(list.Name(), "LateUpdateSystems");
    // Init has not been called: the description needs only what was added.
    EXPECT_EQ(list.Describe(),
              (Log{"Probe<1>", "RaiseEventSystem", "one-frame Event", "one-frame OtherEvent", "Probe<2>"}));
}

TEST(SystemListTest, DestroyReachesEachSystemOnceAndOnlyAfterInit) {
    World world;
    Log log;
    {
        // The inner scope also ends the list's life before the log is checked, so its destructor
        // must not reach the probe either.
        SystemList never("Never", world);
        never.Add<Probe<1>>(log);
        never.Destroy();
        never.Destroy();
    }
    EXPECT_TRUE(log.empty()) << "systems that never had Init get no Destroy";

    SystemList list("UpdateSystems", world);
    list.Add<Probe<1>>(log).Add<Probe<2>>(log);
    list.Init();
    log.clear();
    list.Destroy();
    list.Destroy();
    // Destroy goes in the order of Add, not in reverse, and the second call adds nothing.
    EXPECT_EQ(log, (Log{"destroy Probe<1>", "destroy Probe<2>"}));
    EXPECT_FALSE(list.IsInitialized());
}

TEST(SystemListDeathTest, LifecycleMisuseStopsWithTheListName) {
    World world;
    Log log;
    EXPECT_DEATH(
        {
            SystemList list("Early", world);
            list.Run();
        },
        "system list 'Early': Run before Init");
    EXPECT_DEATH(
        {
            SystemList list("Twice", world);
            list.Init();
            list.Init();
        },
        "'Twice': Init called twice");
    // A system added now would have missed Init; a Probe would still have a null filter.
    EXPECT_DEATH(
        {
            SystemList list("Late", world);
            list.Init();
            list.Add<Probe<1>>(log);
        },
        "'Late': Add after Init");
    // Having been destroyed is told apart from never having had Init, as the different message
    // shows.
    EXPECT_DEATH(
        {
            SystemList list("Gone", world);
            list.Init();
            list.Destroy();
            list.Run();
        },
        "'Gone': Run after Destroy");
}

} // namespace
} // namespace lurch::engine::ecs
