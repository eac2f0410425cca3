// What each registrator adds to its object's entity, and that the order they run in is free.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "game/entities/AnimatorWeightsComponentRegistrator.h"
#include "game/entities/CharacterComponentRegistrator.h"
#include "game/entities/FPSCounterComponentRegistrator.h"
#include "game/entities/JoystickComponentRegistrator.h"
#include "game/entities/SwerveComponentRegistrator.h"
#include "game/entities/SwerveRegistrator.h"
#include "game/entities/TagRegistrators.h"
#include "game/entities/UpdateRandomIdleAnimatorPropertyRegistrator.h"
#include "game/entities/UpdateRandomWalkAnimatorPropertyRegistrator.h"
#include "game/entities/components/Components.h"
#include "tests/game/entities/EntityWorldFixture.h"

namespace lurch::game::entities::testing {
namespace {

using namespace Lurchway::Components;
using engine::core::LogCapture;
using engine::core::LogLevel;
using engine::core::Runtime;
using engine::core::SceneObject;
using engine::core::Vec2;

using RegistratorTest = EntityWorldTest;

// Each of the 120 orders of the five adders runs twice, once with the Entity component added
// before them and once after, so 240 small scenes are built. A registrator that relied on an
// earlier one, or on finding Entity already there, would fail in at least one of them, and the
// trace names the order.
TEST_F(RegistratorTest, FiveRegistratorsMakeOneEntityWithFiveRecordsInWhateverOrderTheyRun) {
    using Adder = std::function<void(SceneObject&)>;
    // Where a registrator has a field to set, its adder gives it a value of its own (2, 3 or 4),
    // so the checks can tell that this registrator's data arrived and not a default. The fields
    // are written after AddComponent returns, which works only because the scene is inside a batch
    // and registration waits for EndBatch.
    const std::array<Adder, 5> adders = {
        [](SceneObject& o) { o.AddComponent<PlayerTagRegistrator>(); },
        [](SceneObject& o) { o.AddComponent<SwerveRegistrator>().walkTimer = 2; },
        [](SceneObject& o) { o.AddComponent<JoystickComponentRegistrator>().maxRange = 3; },
        [](SceneObject& o) { o.AddComponent<FPSCounterComponentRegistrator>(); },
        [](SceneObject& o) { o.AddComponent<AnimatorWeightsComponentRegistrator>().component.IdleLayerIndex = 4; },
    };
    // The array has to start sorted: next_permutation returns false once it wraps round to
    // ascending order, so starting anywhere else would skip the orders that come before.
    std::array<int, 5> order = {0, 1, 2, 3, 4};
    int runs = 0;
    do {
        for (bool entityLast : {false, true}) {
            SCOPED_TRACE("order " + std::to_string(order[0]) + std::to_string(order[1]) + std::to_string(order[2]) +
                         std::to_string(order[3]) + std::to_string(order[4]) + (entityLast ? ", Entity last" : ""));
            // The scene lives for one pass only. Its end takes the entity world with it, which is
            // why the count below is exactly 1 on every pass and does not grow.
            Runtime scene;
            scene.BeginBatch();
            SceneObject& object = scene.CreateObject("runner");
            if (!entityLast) object.AddComponent<Entity>();
            for (int k : order) adders[k](object);
            if (entityLast) object.AddComponent<Entity>();
            scene.EndBatch();

            engine::ecs::World& world = Entities::World();
            ASSERT_EQ(world.EntityCount(), 1u);
            engine::ecs::Entity e = EntityOf(object);
            EXPECT_TRUE(world.Has<PlayerTag>(e));
            EXPECT_EQ(world.Get<Swerve>(e).walkTimer, 2);
            EXPECT_EQ(world.Get<JoystickComponent>(e).maxRange, 3);
            // None of the five adders adds a UIEventsReceiverComponentRegistrator; the tag comes
            // along with the joystick registrator.
            EXPECT_TRUE(world.Has<UIEventsReceiverComponent>(e));
            EXPECT_EQ(world.Get<FPSCounterComponent>(e).UpdateInterval, 0.3f);
            EXPECT_EQ(world.Get<AnimatorWeights>(e).IdleLayerIndex, 4);
            ++runs;
        }
    } while (std::next_permutation(order.begin(), order.end()));
    // Guards the loop itself: 5! = 120 orders times 2 positions of Entity. A loop that ended early
    // would otherwise pass without having tried every order.
    EXPECT_EQ(runs, 240);
    EXPECT_TRUE(Entities::worldIsNull()) << "each scene took its world down with it";
}

// Both registrators give the entity the same tag, so the second to run meets one that is already
// there. That must neither fail nor produce a second record.
TEST_F(RegistratorTest, JoystickAndEventsReceiverRegistratorsLeaveOneTag) {
    SceneObject& stick = Build("stick", [](SceneObject& o) {
        o.AddComponent<Entity>();
        o.AddComponent<UIEventsReceiverComponentRegistrator>();
        o.AddComponent<JoystickComponentRegistrator>();
    });
    engine::ecs::World& world = Entities::World();
    EXPECT_TRUE(world.Has<UIEventsReceiverComponent>(EntityOf(stick)));
    EXPECT_EQ(world.Count<UIEventsReceiverComponent>(), 1u);
    EXPECT_EQ((world.GetFilter<engine::ecs::Inc<JoystickComponent, UIEventsReceiverComponent>>().Count()), 1u);
}

TEST_F(RegistratorTest, JoystickStartsAtRestWithTheDefaultRangeAndKeepsTheRest) {
    SceneObject& stick = runtime.CreateObject("stick");
    stick.AddComponent<Entity>();
    // This registrator is here to bring the entity into being, since an Entity component alone
    // does not do so (see ChickenRegistratorRegistersNothing). It leaves the joystick record to be
    // filled by hand below.
    stick.AddComponent<UIEventsReceiverComponentRegistrator>();
    engine::ecs::World& world = Entities::World();
    engine::ecs::Entity e = EntityOf(stick);
    // Nothing has added a joystick record yet, so Get makes one here. Every field written below is
    // non-zero, so a reset and an untouched field can be told apart afterwards.
    JoystickComponent& before = world.Get<JoystickComponent>(e);
    before.value = Vec2(0.5f, 0.5f);
    before.valueMagnitude = 0.7f;
    before.beginDragPosition = Vec2(1, 2);
    before.dragPosition = Vec2(3, 4);
    before.deltaPosition = Vec2(2, 2);

    // Added outside a batch, so it registers at once with its default fields. Over the existing
    // record it sets maxRange to 1.5 and takes value from (0.5, 0.5) and valueMagnitude from 0.7
    // back to zero; the three drag positions stay as they were.
    stick.AddComponent<JoystickComponentRegistrator>();
    const JoystickComponent& joystick = world.Get<JoystickComponent>(e);
    EXPECT_EQ(joystick.maxRange, 1.5f);
    EXPECT_EQ(joystick.value, Vec2(0, 0));
    EXPECT_EQ(joystick.valueMagnitude, 0);
    EXPECT_EQ(joystick.beginDragPosition, Vec2(1, 2)) << "fields the registrator does not name are kept";
    EXPECT_EQ(joystick.dragPosition, Vec2(3, 4));
    EXPECT_EQ(joystick.deltaPosition, Vec2(2, 2));
    EXPECT_FALSE(joystick.canvasScaler);
}

TEST_F(RegistratorTest, FrameRateCounterStartsWithItsConstants) {
    SceneObject& counter = runtime.CreateObject("fps");
    counter.AddComponent<Entity>();
    counter.AddComponent<FPSCounterComponentRegistrator>();
    const FPSCounterComponent& record = Entities::World().Get<FPSCounterComponent>(EntityOf(counter));
    EXPECT_EQ(record.UpdateInterval, 0.3f);
    // The time left starts equal to the update interval, so the first interval is a full 0.3 long
    // and does not end on the first frame.
    EXPECT_EQ(record._timeLeft, 0.3f);
    EXPECT_EQ(record._framesAccumulated, 0);
    EXPECT_EQ(record._framesDrawnInTheInterval, 0);
    EXPECT_EQ(record._currentFPS, 0);
}

// Ten different values in field order, so that a copy which swaps or drops a field cannot compare
// equal. The second is walkTime (2.5) and the seventh is its running counterpart (6.5); the test
// below watches these two.
Swerve DistinctSwerve() {
    return {1.5f, 2.5f, 3.5f, 4.5f, 1, 5.5f, 6.5f, 7.5f, 8.5f, 2};
}

TEST_F(RegistratorTest, SwerveRegistratorAlwaysStartsTheStraightStretchesAtZero) {
    SceneObject& runner = Build("runner", [](SceneObject& o) {
        o.AddComponent<Entity>();
        o.AddComponent<SwerveComponentRegistrator>().component = DistinctSwerve(); // runs first: walkTime 2.5
        // Registers second, over the record the first registrator has just filled. Each value set
        // here differs from the one in DistinctSwerve, so anything left over from the first would
        // show.
        SwerveRegistrator& r = o.AddComponent<SwerveRegistrator>();
        r.walkTimer = 10;
        r.walkTimeMin = 11;
        r.walkTimeMax = 12;
        r.walkDirection = 0;
        r.runTimer = 13;
        r.runTimeMin = 14;
        r.runTimeMax = 15;
        r.runDirection = 7;
    });
    const Swerve& swerve = Entities::World().Get<Swerve>(EntityOf(runner));
    // The zeros in second and seventh place are the point: they replace 2.5 and 6.5, although
    // SwerveRegistrator is given no value for either. The fifth is zero because walkDirection was
    // set to 0, where the earlier record had 1.
    EXPECT_EQ(swerve, (Swerve{10, 0, 11, 12, 0, 13, 0, 14, 15, 7}));
}

TEST_F(RegistratorTest, SwerveComponentRegistratorCopiesAllTenFields) {
    SceneObject& runner = Build("runner", [](SceneObject& o) {
        o.AddComponent<Entity>();
        o.AddComponent<SwerveComponentRegistrator>().component = DistinctSwerve();
    });
    EXPECT_EQ(Entities::World().Get<Swerve>(EntityOf(runner)), DistinctSwerve());
}

TEST_F(RegistratorTest, AnimatorWeightsRegistratorCopiesTheWholeRecord) {
    // Every described field gets its own value, the way a scene file would fill them.
    AnimatorWeights weights;
    const auto members = engine::core::TypeOf<AnimatorWeights>().AllMembers();
    // The fields are four bytes each, so the described members times 4 must fill the whole struct.
    // A field added without a description makes the sizes differ here, before the copy check could
    // pass while ignoring it.
    ASSERT_EQ(members.size() * 4, sizeof(AnimatorWeights)) << "every field is described";
    // Member i gets i + 1, so the first holds 1 and the fortieth holds 40. No two fields share a
    // value, and none keeps a zero that might be mistaken for a default.
    for (std::size_t i = 0; i < members.size(); ++i) {
        engine::core::ReadContext context;
        ASSERT_TRUE(members[i]->read(&weights, engine::core::Value(int(i) + 1), context)) << members[i]->name;
    }
    // Two spot checks that the numbering follows the declared order: these fields are the tenth
    // and the fortieth. Moving, adding or removing a field ahead of them changes the expected
    // numbers.
    ASSERT_EQ(weights.RunTurnRightLayerIndex, 10);
    ASSERT_EQ(weights.DecreaseRunTurnRightLayerWeightMultiplier, 40);

    SceneObject& runner = Build("runner", [&](SceneObject& o) {
        o.AddComponent<Entity>();
        o.AddComponent<AnimatorWeightsComponentRegistrator>().component = weights;
    });
    EXPECT_EQ(Entities::World().Get<AnimatorWeights>(EntityOf(runner)), weights);
}

struct CharacterCase {
    bool model;
    bool animator;
};

TEST_F(RegistratorTest, CharacterRegistratorAddsTheOptionalRecordsOnlyWhenAskedAndStartAlways) {
    // All four combinations of the two flags, each in a scene of its own, so that no record from
    // one case can be seen in the next.
    for (CharacterCase c : {CharacterCase{false, false}, {true, false}, {false, true}, {true, true}}) {
        SCOPED_TRACE(std::string("model ") + (c.model ? "on" : "off") + ", animator " + (c.animator ? "on" : "off"));
        Runtime scene;
        SceneObject& model = scene.CreateObject("model");
        engine::animation::Animator& animator = model.AddComponent<engine::animation::Animator>();
        // Only the character is built inside the batch. Its flags and references have to be in
        // place before the registrator runs at EndBatch; the model and its animator already exist
        // by then.
        scene.BeginBatch();
        SceneObject& character = scene.CreateObject("character");
        character.AddComponent<Entity>();
        CharacterComponentRegistrator& r = character.AddComponent<CharacterComponentRegistrator>();
        r.registerCharacterModelComponent = c.model;
        r.registerCharacterAnimatorComponent = c.animator;
        // The references are set in every case, also when both flags are off. The flags alone
        // therefore decide whether the optional records appear, while CharacterComponent carries
        // all three references regardless.
        r.characterModelObject = &model;
        r.characterModelTransform = &model.GetTransform();
        r.characterAnimator = &animator;
        scene.EndBatch();

        engine::ecs::World& world = Entities::World();
        engine::ecs::Entity e = EntityOf(character);
        const CharacterComponent& record = world.Get<CharacterComponent>(e);
        EXPECT_EQ(record.characterModel.Get(), &model);
        EXPECT_EQ(record.characterModelTransform.Get(), &model.GetTransform());
        EXPECT_EQ(record.characterAnimator.Get(), &animator);
        EXPECT_TRUE(world.Has<Start>(e));
        // Has is asked before any Get on the optional records, because Get would create a missing
        // one. For the same reason the contents are read only inside the branches below.
        EXPECT_EQ(world.Has<CharacterModelComponent>(e), c.model);
        EXPECT_EQ(world.Has<CharacterAnimatorComponent>(e), c.animator);
        if (c.model) {
            EXPECT_EQ(world.Get<CharacterModelComponent>(e).sceneObject.Get(), &model);
            EXPECT_EQ(world.Get<CharacterModelComponent>(e).transform.Get(), &model.GetTransform());
        }
        if (c.animator) {
            EXPECT_EQ(world.Get<CharacterAnimatorComponent>(e).animator.Get(), &animator);
        }
    }
}

TEST_F(RegistratorTest, CharacterStartIsConsumedByTheFirstRun) {
    SceneObject& character = Build("character", [](SceneObject& o) {
        o.AddComponent<Entity>();
        o.AddComponent<CharacterComponentRegistrator>();
        o.AddComponent<EnterToIdleStateRegistrator>();
    });
    engine::ecs::World& world = Entities::World();
    engine::ecs::Entity e = EntityOf(character);
    // Both tags must be seen before the frame; without that, their absence afterwards would prove
    // nothing. The frame then runs the systems on a character whose references were all left
    // unset.
    ASSERT_TRUE(world.Has<Start>(e));
    ASSERT_TRUE(world.Has<EnterToIdleState>(e));
    runtime.Frame(FRAME);
    EXPECT_FALSE(world.Has<Start>(e));
    EXPECT_FALSE(world.Has<EnterToIdleState>(e));
    EXPECT_TRUE(world.Has<CharacterComponent>(e));
}

// Both random-property registrators behave the same, each on its own record.
template <class T> class RandomPropertyTest : public EntityWorldTest {};
// A typed test receives a single type parameter, so the registrator and the record it fills travel
// together in one pair and are unpacked as R and Rec in each test.
template <class Registrator, class Record> struct RandomPair {
    using R = Registrator;
    using Rec = Record;
};
using RandomPairs = ::testing::Types<RandomPair<UpdateRandomIdleAnimatorPropertyRegistrator, UpdateRandomIdleAnimatorProperty>,
                                     RandomPair<UpdateRandomWalkAnimatorPropertyRegistrator, UpdateRandomWalkAnimatorProperty>>;
TYPED_TEST_SUITE(RandomPropertyTest, RandomPairs);

TYPED_TEST(RandomPropertyTest, TheRecordOwnsTwoSeparateCopiesOfTheValues) {
    using R = typename TypeParam::R;
    using Rec = typename TypeParam::Rec;
    SceneObject& runner = this->runtime.CreateObject("runner");
    runner.AddComponent<Entity>();
    runner.AddComponent<PlayerTagRegistrator>();
    engine::ecs::World& world = Entities::World();
    // Plants old values in the record before the registrator runs, so the zeros expected below
    // show a reset (timer 5 to 0, randomValue 9 to 0) and not merely a fresh record. The
    // PlayerTagRegistrator above supplies the entity this needs.
    Rec& stale = world.Get<Rec>(EntityOf(runner));
    stale.timer = 5;
    stale.randomValue = 9;
    this->runtime.BeginBatch();
    R& registrator = runner.AddComponent<R>();
    registrator.interval = 0.75f;
    registrator.availableValues = {3, 1, 4};
    this->runtime.EndBatch();

    Rec& record = world.Get<Rec>(EntityOf(runner));
    EXPECT_EQ(record.timer, 0);
    EXPECT_EQ(record.interval, 0.75f);
    EXPECT_EQ(record.randomValue, 0);
    EXPECT_EQ(record.availableValues, (std::vector<int>{3, 1, 4}));
    EXPECT_EQ(record.availableValuesExcludePrev, (std::vector<int>{3, 1, 4}));
    // There are only three values, but room is reserved for the default listCapacity of 10. The
    // comparison is "at least" because a vector may reserve more than it is asked for.
    EXPECT_GE(record.availableValues.capacity(), 10u);
    EXPECT_GE(record.availableValuesExcludePrev.capacity(), 10u);

    // Changes the source list and then one of the copies. The registrator now holds {8, 1, 4, 5}
    // and the second list {1, 4}, while the first must still read {3, 1, 4}; shared storage
    // between any two of them would show up here.
    registrator.availableValues.push_back(5);
    registrator.availableValues[0] = 8;
    record.availableValuesExcludePrev.erase(record.availableValuesExcludePrev.begin());
    EXPECT_EQ(record.availableValues, (std::vector<int>{3, 1, 4})) << "the registrator's list is only read";
    EXPECT_EQ(record.availableValuesExcludePrev, (std::vector<int>{1, 4}));
}

TYPED_TEST(RandomPropertyTest, AnEmptyListGivesTwoEmptyLists) {
    using R = typename TypeParam::R;
    using Rec = typename TypeParam::Rec;
    SceneObject& runner = this->runtime.CreateObject("runner");
    runner.AddComponent<Entity>();
    EXPECT_EQ(runner.AddComponent<R>().listCapacity, 10);
    const Rec& record = Entities::World().Get<Rec>(EntityOf(runner));
    EXPECT_TRUE(record.availableValues.empty());
    EXPECT_TRUE(record.availableValuesExcludePrev.empty());
}

TYPED_TEST(RandomPropertyTest, ANegativeCapacityIsLoggedAndTheValuesStillArrive) {
    using R = typename TypeParam::R;
    using Rec = typename TypeParam::Rec;
    // The capture has to exist before Build, because the error is logged while the registrator
    // runs inside it.
    LogCapture log;
    SceneObject& runner = this->Build("runner", [](SceneObject& o) {
        o.AddComponent<Entity>();
        R& r = o.AddComponent<R>();
        r.availableValues = {2, 7};
        r.listCapacity = -1;
    });
    EXPECT_TRUE(log.Contains("on runner: listCapacity -1 is negative", LogLevel::Error));
    const Rec& record = Entities::World().Get<Rec>(EntityOf(runner));
    EXPECT_EQ(record.availableValues, (std::vector<int>{2, 7}));
    EXPECT_EQ(record.availableValuesExcludePrev, (std::vector<int>{2, 7}));
}

// Each tag registrator adds its tag and nothing else.
template <class T> class TagRegistratorTest : public EntityWorldTest {};
// Pairs a registrator with the one tag expected from it. A new tag registrator is covered by
// adding its pair to the list below and its tag to the TagsOn call in the test.
template <class Registrator, class Tag> struct TagPair {
    using R = Registrator;
    using T = Tag;
};
using TagPairs = ::testing::Types<TagPair<CanKnockbackRegistrator, CanKnockback>, TagPair<DrunkardTagRegistrator, DrunkardTag>,
                                  TagPair<EnterToIdleStateRegistrator, EnterToIdleState>,
                                  TagPair<FPSCounterTagRegistrator, FPSCounterTag>, TagPair<MainCameraTagRegistrator, MainCameraTag>,
                                  TagPair<PlayerTagRegistrator, PlayerTag>,
                                  TagPair<UIEventsReceiverComponentRegistrator, UIEventsReceiverComponent>>;
TYPED_TEST_SUITE(TagRegistratorTest, TagPairs);

// Counts how many of the listed tags the entity carries, by adding up one 0 or 1 per tag. At least
// one tag must be given, as a sum over an empty list does not compile.
template <class... Tag> int TagsOn(engine::ecs::World& world, engine::ecs::Entity e) { return (int(world.Has<Tag>(e)) + ...); }

TYPED_TEST(TagRegistratorTest, AddsItsTagOnly) {
    SceneObject& object = this->runtime.CreateObject("tagged");
    object.AddComponent<Entity>();
    object.template AddComponent<typename TypeParam::R>();
    engine::ecs::World& world = Entities::World();
    engine::ecs::Entity e = EntityOf(object);
    EXPECT_TRUE(world.Has<typename TypeParam::T>(e));
    // Asks for the seven tags of the pairs plus Start and the three movement states. A sum of 1,
    // together with the check above, means the expected tag is there and none of the other ten is.
    // The extra parentheses keep the macro from splitting the template arguments at their commas.
    EXPECT_EQ((TagsOn<CanKnockback, DrunkardTag, EnterToIdleState, FPSCounterTag, MainCameraTag, PlayerTag,
                      UIEventsReceiverComponent, Start, IdleState, WalkState, RunState>(world, e)),
              1);
}

TEST_F(RegistratorTest, ChickenRegistratorRegistersNothing) {
    SceneObject& chicken = runtime.CreateObject("chicken");
    chicken.AddComponent<Entity>();
    chicken.AddComponent<ChickenRegistrator>();
    runtime.Frame(FRAME);
    // An Entity component by itself creates nothing, even after a frame: the entity and the world
    // come into being only when some registrator has a record to add.
    EXPECT_FALSE(chicken.GetComponent<Entity>()->isInitialized);
    EXPECT_TRUE(Entities::worldIsNull());
}

} // namespace
} // namespace lurch::game::entities::testing
